#pragma once

// The maker's two web addresses: the downloads page named by the warning
// about a preset written by a newer version, and the website that the
// options menu opens. Placeholders on a reserved example domain until the
// real pages exist.
namespace ProductLinks
{
    inline constexpr const char* downloadsPage = "https://tarvin.example.com/downloads";
    inline constexpr const char* website = "https://tarvin.example.com";
}
