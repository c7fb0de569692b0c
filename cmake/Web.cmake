# The browser build: the game alone (no tests or tools), linked with the libraries that
# scripts/web/build-deps.sh builds from Debian's sources. Configured by scripts/web/build.sh.
set(TRUCKGAME_WEB_DEPS "" CACHE PATH "Prefix of the libraries built by scripts/web/build-deps.sh")
if(NOT EXISTS "${TRUCKGAME_WEB_DEPS}/done")
  message(FATAL_ERROR "TRUCKGAME_WEB_DEPS='${TRUCKGAME_WEB_DEPS}' holds no finished build of scripts/web/build-deps.sh")
endif()
set(TRUCKGAME_CONFIG_HOST "" CACHE STRING "Default configuration host (https://name)")

# Header-only libraries of the host, seen through a folder of their own so that no
# other host header can shadow the toolchain's.
set(host_include "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${host_include}")
foreach(dir nlohmann stb)
  if(NOT EXISTS "${host_include}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${host_include}/${dir}" SYMBOLIC)
  endif()
endforeach()

# A browser variant FooWeb.cpp stands in for its desktop Foo.cpp.
file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS src/*/*.cpp)
foreach(src ${WEB_SOURCES})
  if(src MATCHES "Web\\.cpp$")
    string(REGEX REPLACE "Web\\.cpp$" ".cpp" desktop "${src}")
    list(REMOVE_ITEM WEB_SOURCES "${desktop}")
  endif()
endforeach()

add_executable(truckgame src/main.cpp ${WEB_SOURCES})
# site/truckgame.html, with truckgame.js, truckgame.wasm and truckgame.data beside it.
set_target_properties(truckgame PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site")
target_include_directories(truckgame PRIVATE src)
target_include_directories(truckgame SYSTEM PRIVATE
  src/platform/webcompat "${TRUCKGAME_WEB_DEPS}/include" "${TRUCKGAME_WEB_DEPS}/include/SDL2"
  "${TRUCKGAME_WEB_DEPS}/include/bullet" "${host_include}" "${host_include}/stb")
target_compile_definitions(truckgame PRIVATE TRUCKGAME_ASSET_DIR="/assets"
  TRUCKGAME_CONFIG_HOST="${TRUCKGAME_CONFIG_HOST}")
# EM_ASM blocks name their arguments $0, $1...
target_compile_options(truckgame PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
  -Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments
  -fexceptions)

set(web_libs SDL2_ttf freetype SDL2_mixer SDL2 BulletDynamics BulletCollision LinearMath pugixml)
foreach(lib ${web_libs})
  set(file "${TRUCKGAME_WEB_DEPS}/lib/lib${lib}.a")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${TRUCKGAME_WEB_DEPS}/lib has no lib${lib}.a")
  endif()
  target_link_libraries(truckgame PRIVATE "${file}")
endforeach()

# The page loads truckgame.data (the assets and the font) before main runs.
set(web_font /usr/share/fonts/truetype/dejavu)
target_link_options(truckgame PRIVATE
  -fexceptions
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sFETCH=1
  # The toolchain's HTML minifier step is broken in this version and needs a tool we lack.
  -sMINIFY_HTML=0
  "--js-library=${CMAKE_SOURCE_DIR}/scripts/web/sdl-helpers.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[truckgame_sdl_helpers]
  -sEXPORTED_RUNTIME_METHODS=[FS,callMain]
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--preload-file=${web_font}/DejaVuSans.ttf@${web_font}/DejaVuSans.ttf"
  "--preload-file=${web_font}/DejaVuSans-Bold.ttf@${web_font}/DejaVuSans-Bold.ttf"
  "--shell-file=${CMAKE_SOURCE_DIR}/scripts/web/shell.html")
set_property(TARGET truckgame APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web/shell.html")
# The JavaScript halves of the browser adapters (FooWeb.js beside FooWeb.cpp).
file(GLOB_RECURSE WEB_SCRIPTS CONFIGURE_DEPENDS src/platform/*Web.js)
foreach(script ${WEB_SCRIPTS})
  target_link_options(truckgame PRIVATE "--pre-js=${script}")
  set_property(TARGET truckgame APPEND PROPERTY LINK_DEPENDS "${script}")
endforeach()

add_subdirectory(tests/web/adapters)
