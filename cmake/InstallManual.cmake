# The user manual: docs/manual.man typeset into "LumetraTZ4471 Manual.pdf" at
# build time with groff (Debian's groff-base) and ps2pdf (ghostscript). A
# system-wide install puts it where the plug-in's "User Manual" item looks,
# /opt/Tarvin/User Manuals; a user install (prefix inside HOME) cannot write
# there and leaves it out, and the plug-in then says the manual is missing.
find_program(LUMETRA_GROFF groff)
find_program(LUMETRA_PS2PDF ps2pdf)
set(LUMETRA_MANUAL_PDF "${CMAKE_BINARY_DIR}/manual/${LUMETRA_MANUAL_FILE}")

if(NOT LUMETRA_GROFF OR NOT LUMETRA_PS2PDF)
    message(WARNING "groff or ps2pdf not found (Debian: groff-base, ghostscript): the user manual is not built")
    return()
endif()

set(manual_source "${CMAKE_CURRENT_SOURCE_DIR}/docs/manual.man")
set(manual_ps "${CMAKE_BINARY_DIR}/manual/manual.ps")
# The product's facts reach the manual as groff strings, \*[lumetra-...].
set(manual_strings
    "-dlumetra-version=${PROJECT_VERSION}"
    "-dlumetra-product=${LUMETRA_PRODUCT_NAME}"
    "-dlumetra-maker=${LUMETRA_MAKER}"
    "-dlumetra-extension=${LUMETRA_PRESET_EXTENSION}"
    "-dlumetra-data=${LUMETRA_MAKER_DATA_DIR}"
    "-dlumetra-presets=${LUMETRA_PRESETS_FOLDER}"
    "-dlumetra-settings=${LUMETRA_SETTINGS_FOLDER}"
    "-dlumetra-settings-file=${LUMETRA_SETTINGS_FILE}"
    "-dlumetra-factory-presets=${LUMETRA_FACTORY_PRESETS_FOLDER}"
    "-dlumetra-manuals=${LUMETRA_MANUALS_FOLDER}"
    "-dlumetra-manual-file=${LUMETRA_MANUAL_FILE}")
add_custom_command(
    OUTPUT "${LUMETRA_MANUAL_PDF}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/manual"
    COMMAND sh -c "out=\"$1\"; shift; \"$0\" \"$@\" > \"$out\""
        "${LUMETRA_GROFF}" "${manual_ps}" -man -Tps -dpaper=a4 -P-pa4 ${manual_strings} "${manual_source}"
    COMMAND "${LUMETRA_PS2PDF}" -sPAPERSIZE=a4 "${manual_ps}" "${LUMETRA_MANUAL_PDF}"
    DEPENDS "${manual_source}"
    COMMENT "Typesetting the user manual"
    VERBATIM)
add_custom_target(lumetra_manual ALL DEPENDS "${LUMETRA_MANUAL_PDF}")

install(CODE "set(LUMETRA_MANUAL_PDF \"${LUMETRA_MANUAL_PDF}\")")
install(CODE "set(lumetra_manuals_dir \"${LUMETRA_MAKER_DATA_DIR}/${LUMETRA_MANUALS_FOLDER}\")")
# Whether this is a user install was decided by cmake/Install.cmake.
install(CODE [[
    if(NOT lumetra_user_install)
        file(INSTALL "${LUMETRA_MANUAL_PDF}" DESTINATION "${lumetra_manuals_dir}")
    endif()
]])
