# The manual page in the game's other languages: the page itself, with the
# NAME line in that language, so that whatis and apropos find the game in
# the player's words. The lines sit beside the English one in tavelin.6.in,
# as comments marked with their language ('.\" de: ...').
file(STRINGS ${TAVELIN_MANUAL_PAGE} manual_lines ENCODING UTF-8)
file(READ ${TAVELIN_MANUAL_PAGE} manual_text)
set(localized_pages)
foreach(lang de es fr)
    set(name_line)
    foreach(line IN LISTS manual_lines)
        if(line MATCHES "^\\.\\\\\" ${lang}: (.+)$")
            set(name_line "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    if(NOT name_line)
        message(FATAL_ERROR "tavelin.6.in has no NAME line for ${lang} ('.\\\" ${lang}: ...')")
    endif()
    # The line after ".SH NAME" is the one replaced; the rest stays as it is.
    string(FIND "${manual_text}" ".SH NAME\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "tavelin.6.in has no NAME section")
    endif()
    math(EXPR at "${at} + 9")
    string(SUBSTRING "${manual_text}" 0 ${at} head)
    string(SUBSTRING "${manual_text}" ${at} -1 tail)
    string(FIND "${tail}" "\n" eol)
    string(SUBSTRING "${tail}" ${eol} -1 tail)
    set(plain ${CMAKE_CURRENT_BINARY_DIR}/tavelin.${lang}.6)
    file(WRITE ${plain}.new "${head}${name_line}${tail}")
    # Rewritten only when it changed, so the compressed copy is not remade.
    file(COPY_FILE ${plain}.new ${plain} ONLY_IF_DIFFERENT)
    file(REMOVE ${plain}.new)
    add_custom_command(OUTPUT ${plain}.gz
        COMMAND gzip -9 -n -c ${plain} > ${plain}.gz
        DEPENDS ${plain}
        COMMENT "Compressing ${plain}")
    install(FILES ${plain}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang}/man6 RENAME tavelin.6.gz)
    list(APPEND localized_pages ${plain}.gz)
endforeach()
add_custom_target(tavelin_localized_manual_pages ALL DEPENDS ${localized_pages})
add_dependencies(tavelin_documents tavelin_localized_manual_pages)
