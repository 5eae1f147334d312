function(tavelin_compile_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(TAVELIN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(TAVELIN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(TAVELIN_FUZZ)
    # Coverage feedback from the libraries under test, not only the targets.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
