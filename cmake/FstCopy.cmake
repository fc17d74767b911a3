# Replaces one exact passage of the fst text, failing loudly if a new fst
# release no longer has it or has it more than once.
function(lumetra_fst_replace text_var old new)
    string(FIND "${${text_var}}" "${old}" pos)
    string(FIND "${${text_var}}" "${old}" last REVERSE)
    if(pos EQUAL -1)
        message(FATAL_ERROR "fst.h no longer contains '${old}': check the header fixes")
    endif()
    if(NOT pos EQUAL last)
        message(FATAL_ERROR "fst.h contains '${old}' more than once: check the header fixes")
    endif()
    string(REPLACE "${old}" "${new}" result "${${text_var}}")
    set(${text_var} "${result}" PARENT_SCOPE)
endfunction()

# JUCE's VST2 host side writes eight VstSpeakerProperties into every speaker
# arrangement, but fst declares the array open-ended, so a struct sized from
# fst.h is too small and the host overflows the heap. We copy the headers into
# the build tree with the array fixed at eight entries; both the plug-in and our
# hosts compile against that one copy.
function(lumetra_make_vst2_headers out_dir)
    set(src_dir "/usr/include/pluginterfaces/fst")
    if(NOT EXISTS "${src_dir}/fst.h")
        message(FATAL_ERROR "fst.h not found in ${src_dir}: install Debian's fst-dev")
    endif()
    file(READ "${src_dir}/fst.h" fst_text)
    lumetra_fst_replace(fst_text "t_fstSpeakerProperties speakers[];" "t_fstSpeakerProperties speakers[8];")

    # Pin properties: fst's struct ends right after shortLabel, but JUCE's
    # wrapper writes a ninth byte (the terminating zero of an eight-character
    # short label) and plug-ins built elsewhere may fill the reserved space
    # hosts normally provide after it. Without that room a host built on this
    # copy (our own) has its stack overwritten by effGetOutputProperties.
    lumetra_fst_replace(fst_text "char shortLabel[8];\n} FST_UNKNOWN(t_fstPinProperties);"
        "char shortLabel[8];\n  char reserved[48];\n} FST_UNKNOWN(t_fstPinProperties);")

    # Host bypass: fst leaves this opcode without its number, so JUCE's
    # wrapper would answer a made-up value while hosts send 44 and the
    # plug-in would keep processing when the host believes it bypassed.
    lumetra_fst_replace(fst_text "FST_EFFECT_OPCODE_UNKNOWN(SetBypass),"
        "FST_EFFECT_OPCODE(SetBypass, 44),")

    # The other opcodes fst leaves without their numbers but JUCE's VST2
    # wrapper sends to the host or answers from it. Under a placeholder the
    # host never hears of a changed program list or latency, and the plug-in
    # never recognises the tail-size, keyboard and MIDI-channel questions. The
    # numbers are the interface's public binary values, as given by the free
    # headers of open-source hosts: OpenMPT's clean-room VstDefinitions.h (BSD
    # licence) and the VeSTige header shipped with LMMS and DPF (GPL).
    foreach(fix IN ITEMS
            "HOST:Idle:3" "HOST:IOChanged:13" "HOST:VendorSpecific:35" "HOST:UpdateDisplay:42"
            "EFFECT:GetTailSize:52" "EFFECT:KeysRequired:57"
            "EFFECT:BeginSetProgram:67" "EFFECT:EndSetProgram:68"
            "EFFECT:GetNumMidiInputChannels:78" "EFFECT:GetNumMidiOutputChannels:79")
        string(REPLACE ":" ";" parts "${fix}")
        list(GET parts 0 kind)
        list(GET parts 1 name)
        list(GET parts 2 number)
        lumetra_fst_replace(fst_text "FST_${kind}_OPCODE_UNKNOWN(${name}),"
            "FST_${kind}_OPCODE(${name}, ${number}),")
    endforeach()

    set(dest "${out_dir}/pluginterfaces/vst2.x")
    file(MAKE_DIRECTORY "${dest}")
    file(WRITE "${dest}/fst.h" "${fst_text}")
    foreach(h aeffect.h aeffectx.h)
        file(READ "${src_dir}/${h}" text)
        file(WRITE "${dest}/${h}" "${text}")
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${src_dir}/fst.h")
endfunction()
