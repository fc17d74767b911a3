# cmake --install: the VST2 plug-in goes where Linux hosts look for VST2
# plug-ins, chosen by the prefix: a prefix inside the user's home folder (for
# example --prefix ~/.local) is a user install into ~/.vst; any other prefix
# is a system install into <prefix>/lib/vst (--prefix /usr gives /usr/lib/vst).
#
# Both modules are installed stripped, with or without --strip: their symbol
# tables are no use to a host, and only the build tree's copies are debugged.
# (--strip alone would not reach the VST2 module, installed by code here.)
install(CODE "set(lumetra_strip \"${CMAKE_STRIP}\")")
install(CODE [[
    function(lumetra_strip_installed file)
        if(NOT lumetra_strip)
            message(FATAL_ERROR "no strip program: cannot install ${file} stripped")
        endif()
        execute_process(COMMAND "${lumetra_strip}" "$ENV{DESTDIR}${file}" RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "could not strip $ENV{DESTDIR}${file}")
        endif()
    endfunction()
]])
# The decision is made once, here, for every later step (presets, manual).
# Both paths are compared with single slashes and one at the end, so a HOME
# written with a trailing or doubled slash is still the home folder, and a
# home of "/" (or none) makes no install a user's.
install(CODE [[
    string(REGEX REPLACE "/+" "/" home "$ENV{HOME}/")
    string(REGEX REPLACE "/+" "/" prefix "${CMAKE_INSTALL_PREFIX}/")
    string(FIND "${prefix}" "${home}" at)
    if(NOT home STREQUAL "/" AND at EQUAL 0)
        set(lumetra_user_install TRUE)
    else()
        set(lumetra_user_install FALSE)
    endif()
]])
install(CODE [[
    if(lumetra_user_install)
        set(vst_dir "$ENV{HOME}/.vst")
    else()
        set(vst_dir "${CMAKE_INSTALL_PREFIX}/lib/vst")
    endif()
    file(INSTALL "$<TARGET_FILE:LumetraTZ4471_VST>" DESTINATION "${vst_dir}")
    lumetra_strip_installed("${vst_dir}/$<TARGET_FILE_NAME:LumetraTZ4471_VST>")
]])

# The AAX stand-in is no host's plug-in: it goes beside the project's other
# files under the prefix, with the header that describes its interface.
install(TARGETS LumetraTZ4471_AAX LIBRARY DESTINATION "lib/${LUMETRA_PRODUCT_NAME}")
install(CODE "set(lumetra_product \"${LUMETRA_PRODUCT_NAME}\")")
install(CODE [[
    lumetra_strip_installed("${CMAKE_INSTALL_PREFIX}/lib/${lumetra_product}/$<TARGET_FILE_NAME:LumetraTZ4471_AAX>")
]])
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/aax/LumetraAax.h" DESTINATION "include/${LUMETRA_PRODUCT_NAME}")

# The maker's folder in the machine's common data folder, which is /opt on
# Linux: the editor looks for the factory presets and the manual below it.
set(LUMETRA_MAKER_DATA_DIR "/opt/${LUMETRA_MAKER}")

# Factory presets: a system install places both sets in the machine's common
# data folder (/opt on Linux, whatever the prefix), where the editor copies
# them into the user's preset folder on its first opening. A user install
# cannot write there and leaves them out (the README says how to copy them).
install(CODE "set(lumetra_presets \"${CMAKE_CURRENT_SOURCE_DIR}/resources/presets\")")
install(CODE "set(lumetra_factory_sets \"${LUMETRA_FACTORY_SET_FIRST};${LUMETRA_FACTORY_SET_ALL}\")")
install(CODE "set(lumetra_factory_dir \"${LUMETRA_MAKER_DATA_DIR}/${LUMETRA_FACTORY_PRESETS_FOLDER}/${LUMETRA_PRODUCT_NAME}\")")
install(CODE [[
    if(NOT lumetra_user_install)
        list(TRANSFORM lumetra_factory_sets PREPEND "${lumetra_presets}/")
        file(INSTALL ${lumetra_factory_sets} DESTINATION "${lumetra_factory_dir}")
    endif()
]])
