# Fails when a translation is behind the sources: a text with no translation, or a
# translation of a text that is gone. lupdate on a copy of the .ts must change nothing.
# Arguments: LUPDATE, TS, SOURCE_LIST (one source file per line), OPTIONS, COPY.
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
configure_file(${TS} ${COPY} COPYONLY)
execute_process(COMMAND ${LUPDATE} -silent ${options} @${SOURCE_LIST} -ts ${COPY}
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "lupdate failed")
endif()
file(READ ${COPY} updated)
file(READ ${TS} kept)
if(NOT updated STREQUAL kept)
    message(FATAL_ERROR "${TS} is not up to date; build the target update_translations "
                        "and translate what it marks unfinished.")
endif()
if(kept MATCHES "type=\"unfinished\"")
    message(FATAL_ERROR "${TS} has texts without a translation.")
endif()
