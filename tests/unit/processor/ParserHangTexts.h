/*
 * Defines two constant character arrays and no code; tests hand them to the framework's XML parser
 * as raw input, so their exact bytes, malformed as they are, are what matters and must not be
 * tidied.
 */
#pragma once

// Two document texts that made the framework's parser loop forever: a
// processing instruction follows text inside an element. A fuzzer found them
// in the host-state setters; the second holds zero bytes, as taken from the
// chunk it was found in.
namespace parserhang
{
    // The unbalanced quotes, tags and line breaks are part of the input; changing any byte can
    // change what the parser does with it.
    constexpr char text1[] =
        "<?xml versioeProductID=\"com.tarvin.LumetraUZ4471\" deviceVersion=\"1.1.1\"\r\n"
        "              presetVersion=\"1.0\">\r\n"
        "    <Value property=\"onBypass\" type=\"boN10__cxxabiv/Value>\r\n"
        "    <Value property  <Value property=\"rate\" type=\"number\">0.50000</Value>\r\n"
        "    <Value property=\"rateSync\" type=\"number\">9<au/lVe>n=\"1.0\" encoding=\"UTF-8\"?> <t"
        "arvinPatch version=\"1.0\"><?xml version=\"1.0\" encoding=\"UTF-8\"?>000</Value><Va=\"feedb"
        "ack\" mber\">0.5/000</Value><Value property=\"stereo\" type=\"boolean\">false</Value><Value"
        " property=\"sync\" typA=\"bool</tarvinPatch>tch>";

    // Because of the embedded zero bytes, strlen or any plain C-string conversion stops at the
    // first of them, before the later Preset element, so a reader wanting the whole text takes its
    // length from sizeof (text2) minus the closing zero. The literal is split after \x8b so the
    // hex escape does not also swallow the hex digits e and a that follow.
    constexpr char text2[] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <tarvinPatch version=\"1.0\"><DeviceName>Lumetra"
        " TZ4471</DeviceName><Properties deviceProductID=\"com.tarvin.LumetraTZ4471\" deviceVersion="
        "\"1.1.1\" presetVersion=\"1.0\" activePreset=\"0\"><Preset preset=\"\xd0\x8b""ean\">ue prop"
        "erty=\"phaserType\" type=\"number\">0</Value><Value property=\"rate\" type=\"number\">0.500"
        "00</Value><Value property=\"rateSync\" type=\"number\">9</Value><Vapue property=\"depth\" t"
        "ype=\"number\">0.50000</Value><Value property=\"feedback\" type=\"number\">0.500<?xml versi"
        "on=\"1.0\" encoding=\"UTF-8\"?>\r00</Value><Value property=\"mix\" type=\"number\">0.50000<"
        "/Value><Value property=\"level\" type=\"number\">0.50000</Value><Value property=\"stereo\" "
        "type=\"boolean\">false</Value><Value property=\"sync\" type=\"boolean\">false</Value></Chan"
        "nel></Preset><Preset \x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "><Channel channel=\"0\" prlse</Value></Channel></Preset><Preset preset=\"11\" activeChannel"
        "=20\"><Channel channel=\"0\" presetPath=\"Init.lmtp\"\n"
        "    <Value property=\"depth\" 4ype=\"number\">0.50000</Value>\r\n"
        "  W  <Value property****=\"feedback\" type=\"number\">0.50000</Value>\r\n"
        "    <Value propN10__cxxabiv120__si_class_type_inerty=\"mix\" type=\"number\">0.50000</Value"
        ">\r\n"
        "    <Value property=\"level\" type=\"number\">0.50000</Value>\r\n"
        "    <Value property=\"stereo\" type=><Value property=\"onBypass\" type=\"boolean\">true</Va"
        "lue><Value property=\"ph pro=\"sync\" type=\"boolean\">false</Value></Channel></Preset></Pr"
        "opertie\"boolean\">false</Value>\r\n"
        "    <Value property=\"sync\" type=\"boolean\">false</Value>\r\n"
        "  </Properties>s></tarvin\r\n"
        "</tarvinPatPach>\rtch\n"
        ">";
}
