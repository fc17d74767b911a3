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
    set(open_decl "t_fstSpeakerProperties speakers[];")
    string(FIND "${fst_text}" "${open_decl}" pos)
    if(pos EQUAL -1)
        message(FATAL_ERROR "fst.h no longer declares '${open_decl}': check the speaker array fix")
    endif()
    string(REPLACE "${open_decl}" "t_fstSpeakerProperties speakers[8];" fst_text "${fst_text}")
    set(dest "${out_dir}/pluginterfaces/vst2.x")
    file(MAKE_DIRECTORY "${dest}")
    file(WRITE "${dest}/fst.h" "${fst_text}")
    foreach(h aeffect.h aeffectx.h)
        file(READ "${src_dir}/${h}" text)
        file(WRITE "${dest}/${h}" "${text}")
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${src_dir}/fst.h")
endfunction()
