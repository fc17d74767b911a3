#include "ArdourSession.h"

#include <csignal>
#include <iostream>

bool ArdourSession::available()
{
    return juce::File (LUMETRA_ARDOUR_LUA).existsAsFile() && juce::File (LUMETRA_ARDOUR_VST_SCANNER).existsAsFile();
}

ArdourSession::ArdourSession (const juce::File& folder) : home (folder)
{
    home.deleteRecursively();
    pluginFolder = home.getChildFile ("vst");
    pluginFolder.createDirectory();

    // Ardour trusts a scan cache only when it is newer than the module, and
    // the cache's time has whole seconds: give the copy an older time so that
    // a scan right after the build counts.
    const auto module = pluginFolder.getChildFile ("LumetraTZ4471.so");
    juce::File (LUMETRA_VST2_MODULE).copyFileTo (module);
    module.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1));

    // The Dummy backend is hidden from users unless asked for; the LXVST path
    // holds only our plug-in.
    const auto config = home.getChildFile (".config/ardour7/config");
    config.getParentDirectory().createDirectory();
    config.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<Ardour>\n"
                            "  <Config>\n"
                            "    <Option name=\"hide-dummy-backend\" value=\"0\"/>\n"
                            "    <Option name=\"plugin-path-lxvst\" value=\""
                            + pluginFolder.getFullPathName() + "\"/>\n"
                              "  </Config>\n"
                              "</Ardour>\n");
}

int ArdourSession::run (const juce::StringArray& command, juce::String& output)
{
    // Ardour's tools find their libraries through LD_LIBRARY_PATH (the
    // ardour7-lua wrapper sets it itself, the scanner does not). No display:
    // the plug-in's JUCE must not talk to an X server from Ardour's process.
    // The shell reports the true exit status (128 + n for a signal), which the
    // framework's child process would give as 0 for a crash.
    juce::StringArray args { "/bin/sh", "-c", "\"$@\"; echo \"EXIT_STATUS $?\"", "sh",
                             "/usr/bin/env", "-u", "DISPLAY",
                             "HOME=" + home.getFullPathName(),
                             "XDG_CONFIG_HOME=" + home.getChildFile (".config").getFullPathName(),
                             "XDG_CACHE_HOME=" + cacheFolder().getFullPathName(),
                             "XDG_DATA_HOME=" + home.getChildFile (".local/share").getFullPathName(),
                             "LD_LIBRARY_PATH=" + juce::File (LUMETRA_ARDOUR_VST_SCANNER).getParentDirectory().getFullPathName(),
                             juce::String ("LD_PRELOAD=") + LUMETRA_ARDOUR_CRASH_REPORT };
    args.addArray (command);

    juce::ChildProcess process;
    if (! process.start (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return -1;
    output = process.readAllProcessOutput();
    if (! process.waitForProcessToFinish (120000))
    {
        process.kill();
        return -1;
    }
    const auto status = output.fromLastOccurrenceOf ("EXIT_STATUS ", false, false).trim();
    return status.containsOnly ("0123456789") && status.isNotEmpty() ? status.getIntValue() : -1;
}

int ArdourSession::scan (juce::String& output)
{
    return run ({ LUMETRA_ARDOUR_VST_SCANNER, "-f", pluginFolder.getChildFile ("LumetraTZ4471.so").getFullPathName() }, output);
}

ArdourSession::Result ArdourSession::runScript (const juce::String& script, const juce::StringArray& args)
{
    const juce::File scripts (LUMETRA_ARDOUR_SCRIPTS);
    juce::StringArray command { LUMETRA_ARDOUR_LUA, scripts.getChildFile (script).getFullPathName(),
                                scripts.getChildFile ("common.lua").getFullPathName() };
    command.addArray (args);

    // Ardour 7.3's session code has a race of its own: it recomputes the
    // tracks' latencies, reading their ports and connections, in its
    // auto-connect thread or in its engine thread after a graph change, while
    // the session changes those ports; now and then, under load, the process
    // dies with SIGSEGV inside Ardour (Port::get_connections, IO::latency,
    // Port::physically_connected). Only a run that died of exactly that is
    // repeated, twice at most, from the state it started in (a session
    // folder the run created is removed first); any other failure, a crash
    // of the plug-in above all, is the test's result.
    const juce::File folder = ! args.isEmpty() && juce::File::isAbsolutePath (args[0]) ? juce::File (args[0]) : juce::File();
    const bool folderExisted = folder.exists();
    Result result;
    for (int attempt = 1;; ++attempt)
    {
        result.exitCode = run (command, result.output);
        if (attempt == 3 || ! diedOfArdoursPortRace (result.exitCode, result.output))
            break;
        std::cout << "Ardour run " << attempt << " of " << script << " died of Ardour's own port race"
                  << " (exit status " << result.exitCode << "); running it again. Its output:\n"
                  << result.output << std::endl;
        if (! folderExisted && folder != juce::File())
            folder.deleteRecursively();
    }
    for (const auto& line : juce::StringArray::fromLines (result.output))
        if (line.startsWith ("RESULT "))
        {
            const auto rest = line.substring (7);
            result.values[rest.upToFirstOccurrenceOf (" ", false, false)].add (rest.fromFirstOccurrenceOf (" ", false, false));
        }
    return result;
}

bool ArdourSession::diedOfArdoursPortRace (int exitCode, const juce::String& output)
{
    // The crash report (ardour/ArdourCrashReport.cpp) of a SIGSEGV in one of
    // the two Ardour threads that update the latencies, while they do, with
    // none of the plug-in's code on that thread's stack.
    if (exitCode != 128 + SIGSEGV)
        return false;
    const auto report = output.fromFirstOccurrenceOf ("CRASH REPORT signal ", false, false)
                            .upToFirstOccurrenceOf ("CRASH REPORT END", false, false);
    const auto thread = juce::String (SIGSEGV) + " in thread ";
    return (report.startsWith (thread + "\"autoconnect\"") || report.startsWith (thread + "\"audioengine\""))
           && report.contains ("_ZN6ARDOUR7Session27update_latency_compensationEbb")
           && ! report.contains ("LumetraTZ4471");
}

juce::String ArdourSession::Result::get (const juce::String& key) const
{
    const auto it = values.find (key);
    return it != values.end() && ! it->second.isEmpty() ? it->second[it->second.size() - 1] : juce::String();
}
