# Runs the sound synthesiser twice and requires identical images: no clock,
# no addresses, no uninitialised memory may reach the output.
#   cmake -DGENERATOR=... -DWORK=... -P same_bytes.cmake
file(REMOVE_RECURSE ${WORK})
foreach(run a b)
    file(MAKE_DIRECTORY ${WORK}/${run})
    execute_process(COMMAND ${GENERATOR} ${WORK}/${run} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "synthesiser run ${run} failed: ${rc}")
    endif()
endforeach()
file(GLOB images RELATIVE ${WORK}/a ${WORK}/a/*)
list(LENGTH images count)
if(NOT count EQUAL 9)
    message(FATAL_ERROR "expected eight images and a collection, found: ${images}")
endif()
foreach(f IN LISTS images)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a/${f} ${WORK}/b/${f}
                    RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "${f} differs between two runs")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
