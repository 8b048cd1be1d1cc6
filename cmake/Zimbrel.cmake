# Build helpers shared by every target of the project.

set(ZIMBREL_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

if(ZIMBREL_SANITIZE)
    set(ZIMBREL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${ZIMBREL_SANITIZER_FLAGS})
    add_link_options(${ZIMBREL_SANITIZER_FLAGS})
endif()

# What every test program runs under: leaks reported, third-party leaks suppressed, no audio or video device.
set(ZIMBREL_TEST_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
    "LSAN_OPTIONS=suppressions=${ZIMBREL_ROOT}/tools/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1"
    "SDL_AUDIODRIVER=dummy"
    "SDL_VIDEODRIVER=dummy")
# Every program links the whole project; with the sanitizers and debug information one link takes over 4 GiB, so
# as many links side by side as compiles would run the machine out of memory. Links share a pool sized to it.
set(ZIMBREL_LINK_MIB 6144 CACHE STRING "Memory one link may take, in MiB")
cmake_host_system_information(RESULT ZIMBREL_MEMORY_MIB QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR ZIMBREL_PARALLEL_LINKS "${ZIMBREL_MEMORY_MIB} / ${ZIMBREL_LINK_MIB}")
if(ZIMBREL_PARALLEL_LINKS LESS 1)
    set(ZIMBREL_PARALLEL_LINKS 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS zimbrel_link=${ZIMBREL_PARALLEL_LINKS})
set(CMAKE_JOB_POOL_LINK zimbrel_link)
# lld links the same programs in a fraction of the default linker's time.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ZIMBREL_HAVE_LLD)
if(ZIMBREL_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# Warnings and their promotion to errors apply to our own targets only.
function(zimbrel_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
    # GCC 12 at -O2 and above reports overlapping copies inside std::string's operator+ that cannot happen
    # (GCC bug 105329); with warnings as errors it would fail optimised builds at random string concatenations.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR ON)
endfunction()

function(zimbrel_add_subdirectories)
    foreach(dir ${ARGN})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()

# zimbrel_library(<target> SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
function(zimbrel_library target)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${ZIMBREL_ROOT})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/internal)
        target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/internal)
    endif()
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    zimbrel_target_options(${target})
    set_property(GLOBAL APPEND PROPERTY ZIMBREL_LIBRARIES ${target})
endfunction()

# Links every library of the project as a whole archive: components register themselves by class name and
# scene files are often their only users, so no object file may be dropped.
function(zimbrel_link_everything target)
    get_property(libraries GLOBAL PROPERTY ZIMBREL_LIBRARIES)
    get_property(cards GLOBAL PROPERTY ZIMBREL_CARDS)
    set(archives)
    foreach(lib ${libraries} ${cards})
        list(APPEND archives $<TARGET_FILE:${lib}>)
    endforeach()
    # The archives are named again by their targets afterwards, which brings their usage requirements.
    target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive ${libraries} ${cards})
endfunction()

# One test executable per library target, run by CTest from the project root so that assets/ resolves. The named
# libraries and every library of the project they use are linked whole, as the application links everything: a test
# that loads a scene finds each class the scene names, with no list of classes to keep them linked. Each case is a
# CTest test of its own, listed from the program when CTest starts, so cases of one large program run side by side.
# zimbrel_test(<name> SOURCES ... LIBS ...)
function(zimbrel_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    # Every card's scene holds the tool bar, which scene files name by class, so a card's tests link the shell.
    foreach(lib ${ARG_LIBS})
        if(lib MATCHES "^cards_")
            list(APPEND ARG_LIBS shell)
            break()
        endif()
    endforeach()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} zimbrel_test_support GTest::gmock GTest::gtest)
    zimbrel_target_options(${name})
    # Linked whole, a program holds most of the project; without position-independent relocations and with its
    # debug information compressed it stays near the size of one linked by need.
    target_link_options(${name} PRIVATE -no-pie -Wl,--compress-debug-sections=zlib)
    # Which libraries a target uses is known only once every folder has been read.
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL zimbrel_link_whole [[${name}]] ${ARG_LIBS})")
    # The cases' environment comes through `env` ahead of the program: a list of variables given to the discovered
    # tests as a property would be split at its semicolons. Listing runs under the same environment.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "env;${ZIMBREL_TEST_ENVIRONMENT}")
    gtest_discover_tests(${name} WORKING_DIRECTORY ${ZIMBREL_ROOT} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60)
endfunction()

# The project libraries `libs` use, themselves included, through direct and interface links.
function(zimbrel_project_closure out)
    get_property(project GLOBAL PROPERTY ZIMBREL_LIBRARIES)
    get_property(cards GLOBAL PROPERTY ZIMBREL_CARDS)
    set(seen)
    set(queue ${ARGN})
    while(queue)
        list(POP_FRONT queue lib)
        string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" lib "${lib}")
        if(NOT TARGET ${lib} OR lib IN_LIST seen)
            continue()
        endif()
        get_target_property(imported ${lib} IMPORTED)
        if(imported)
            continue()
        endif()
        list(APPEND seen ${lib})
        get_target_property(type ${lib} TYPE)
        set(links)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${lib} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(interface ${lib} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        list(APPEND queue ${links})
    endwhile()
    set(result)
    foreach(lib ${seen})
        if(lib IN_LIST project OR lib IN_LIST cards)
            list(APPEND result ${lib})
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

function(zimbrel_link_whole target)
    zimbrel_project_closure(libraries ${ARGN})
    set(archives)
    foreach(lib ${libraries})
        list(APPEND archives $<TARGET_FILE:${lib}>)
    endforeach()
    # Ahead of the objects, so the archives' own later mention (through LIBS) pulls nothing twice.
    if(archives)
        list(JOIN archives " " joined)
        target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive ${joined} -Wl,--no-whole-archive")
    endif()
endfunction()

# Links `target` to the layers above touch that its files include: shell for "shell/...", paint for "paint/...".
function(zimbrel_link_used_layers target)
    foreach(file ${ARGN})
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](shell|paint)/")
        foreach(line ${includes})
            if(line MATCHES "[\"<]shell/")
                set(uses_shell ON)
            elseif(line MATCHES "[\"<]paint/")
                set(uses_paint ON)
            endif()
        endforeach()
    endforeach()
    if(uses_shell)
        target_link_libraries(${target} PUBLIC shell)
    endif()
    if(uses_paint)
        target_link_libraries(${target} PUBLIC paint)
    endif()
endfunction()

# Every card is one library built the same way: the folder's sources against the engine, core and touch, and
# shell and paint when its files include them. A card never uses another card: a link to one (checked once every
# folder has been read, so links added after add_card count too) or an include of another card's header stops
# the configuration.
function(add_card card)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(file ${sources} ${headers})
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]cards/")
        foreach(line ${includes})
            if(NOT line MATCHES "cards/${card}/")
                message(FATAL_ERROR "card ${card} includes another card: ${line} (in ${file})")
            endif()
        endforeach()
    endforeach()
    string(TOLOWER ${card} lower)
    set(target cards_${lower})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${ZIMBREL_ROOT})
    target_link_libraries(${target} PUBLIC core touch)
    zimbrel_link_used_layers(${target} ${sources} ${headers})
    zimbrel_target_options(${target})
    set_property(GLOBAL APPEND PROPERTY ZIMBREL_CARDS ${target})
    # A deferred call reads its arguments when it runs, so the target's name is written into it now.
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL zimbrel_check_card_links [[${target}]])")
endfunction()

function(zimbrel_check_card_links target)
    get_property(cards GLOBAL PROPERTY ZIMBREL_CARDS)
    get_target_property(direct ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(lib ${direct} ${interface})
        # Generator expressions such as $<LINK_ONLY:x> wrap the name.
        string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" name "${lib}")
        if(NOT name STREQUAL target AND name IN_LIST cards)
            message(FATAL_ERROR "card target ${target} links another card, ${name}; shared code belongs in touch/")
        endif()
    endforeach()
endfunction()
