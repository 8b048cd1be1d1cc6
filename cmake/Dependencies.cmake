# Every third-party library comes from Debian's packages (scripts/setup) and is linked as an imported target,
# so its headers come in as system headers and never trip our warnings.
find_package(PkgConfig REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET box2d)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(GLM REQUIRED IMPORTED_TARGET glm)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(MPV REQUIRED IMPORTED_TARGET mpv)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(OPENSSL REQUIRED IMPORTED_TARGET openssl)
find_package(nlohmann_json REQUIRED)
find_package(Threads REQUIRED)

if(ZIMBREL_TESTS)
    find_package(GTest REQUIRED)
    pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
    find_library(MCRYPT_LIBRARY mcrypt REQUIRED)
    add_library(zimbrel_mcrypt INTERFACE)
    target_link_libraries(zimbrel_mcrypt INTERFACE ${MCRYPT_LIBRARY})
endif()
if(ZIMBREL_BENCH)
    find_package(benchmark REQUIRED)
endif()

# glm is used in public engine headers; keep its experimental extensions available project-wide.
target_compile_definitions(PkgConfig::GLM INTERFACE GLM_ENABLE_EXPERIMENTAL)
