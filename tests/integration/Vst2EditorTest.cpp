// The plug-in's editor the way a user meets it: opened by a host of ours into
// a real X window through the VST2 interface, kept alive by the host's idle
// calls, looked at, and closed and opened again.
#include "EditorScreenshot.h"
#include "VstEditorWindow.h"
#include "VstPlugin.h"

#include "tools/artwork/ArtworkCatalogue.h"
#include "tools/artwork/ArtworkPreview.h"
#include "tools/artwork/EditorLayout.h"

#include <gtest/gtest.h>

namespace
{
namespace L = lumetra::art::EditorLayout;
using lumetra::art::ArtworkCatalogue;
using lumetra::art::ArtworkPreview;

#define SKIP_WITHOUT_DISPLAY()                                                   \
    if (! VstEditorWindow::available())                                          \
        GTEST_SKIP() << "needs an X display (run under xvfb-run -a)"

bool isOwnEditor (const VstEditorWindow& window)
{
    return window.width() == L::editor.getWidth() && window.height() == L::editor.getHeight();
}

// Parameter indexes, and the values that put every control at its first
// frame: the state the generator's editor at rest shows.
namespace Index
{
enum
{
    onBypass, phaserType, rate, rateSync, depth, feedback, mix, level, stereo, sync
};
}

void putAtRest (VstPlugin& plugin)
{
    for (int index = 0; index < 10; ++index)
        plugin.setParameter (index, 0.0f);
}

// A screenshot matches the generator's picture when nearly every pixel is
// within this many levels per channel (anti-aliased edges and font hinting
// differ more, but only in a few pixels) and no tile falls far behind.
constexpr int channelTolerance = 40;
constexpr double minimumMatchingShare = 0.97;
constexpr double minimumTileShare = 0.75;

void expectLooksLike (const juce::Image& shot, const juce::Image& expected, const std::string& name,
                      const juce::Array<juce::Rectangle<int>>& excluded = {})
{
    const auto result = EditorScreenshot::compare (shot, expected, channelTolerance, excluded);
    if (result.matchingShare < minimumMatchingShare || result.worstTileShare < minimumTileShare)
    {
        EditorScreenshot::writeArtefact (expected, name + "-expected.png");
        EditorScreenshot::writeArtefact (result.difference, name + "-difference.png");
    }
    EXPECT_GE (result.matchingShare, minimumMatchingShare) << name;
    EXPECT_GE (result.worstTileShare, minimumTileShare)
        << name << ": worst tile at " << result.worstTile.x << "," << result.worstTile.y;
}
} // namespace

// Opened, the editor fills its window and, once it is the plug-in's own
// editor, shows what the artwork generator draws for the same state; closed
// and opened again, it draws the same picture. The screenshot is kept in the
// build folder as editor-screenshot.png.
TEST (Vst2EditorInWindow, OpensDrawsClosesAndReopens)
{
    SKIP_WITHOUT_DISPLAY();
    VstPlugin plugin;
    ASSERT_NE (plugin.effect(), nullptr);
    ASSERT_NE (plugin.effect()->flags & effFlagsHasEditor, 0);
    plugin.start (48000.0, 512);

    putAtRest (plugin);

    VstEditorWindow window (plugin);
    juce::Image first;
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE (opening == 0 ? "first opening" : "second opening");
        ASSERT_TRUE (window.open());
        const auto shot = EditorScreenshot::toImage (window.screenshot());
        window.close();

        ASSERT_EQ (shot.getWidth(), window.width());
        ASSERT_EQ (shot.getHeight(), window.height());
        EXPECT_EQ (EditorScreenshot::findUnpaintedTile (shot), "");
        if (opening == 0)
        {
            first = shot;
            EXPECT_TRUE (EditorScreenshot::writeArtefact (shot, "editor-screenshot.png").existsAsFile());
            // The generator writes a sample preset name where the editor
            // shows the program's.
            if (isOwnEditor (window))
                expectLooksLike (shot, ArtworkPreview::editorAtRest (ArtworkCatalogue::drawAll()), "editor-screenshot",
                                 { L::presetWindow });
        }
        else
        {
            const auto again = EditorScreenshot::compare (shot, first, 0);
            EXPECT_EQ (again.matchingShare, 1.0);
        }
    }
}
