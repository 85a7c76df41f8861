# The browser's build, included by the top-level CMakeLists.txt under
# emcmake: the core and the emulated PC compiled from their own folders,
# the formats whose parsers compile to WebAssembly, and the page.

# Debian's emscripten runs its JavaScript tools under node with Debian's
# node modules (acorn): a node from elsewhere on PATH looks for them only
# where NODE_PATH says.
if(EXISTS /usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

# toml++ and nlohmann-json are header-only: their Debian headers serve as
# they are, seen through a folder of their own, since the whole of the
# host's include folder would put the host's C library before emscripten's.
set(HUEM_WEB_HEADER_ONLY_INCLUDES ${CMAKE_BINARY_DIR}/header-only)
file(MAKE_DIRECTORY ${HUEM_WEB_HEADER_ONLY_INCLUDES})
foreach(lib toml++ nlohmann)
  find_path(HUEM_WEB_${lib}_ROOT ${lib} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(CREATE_LINK ${HUEM_WEB_${lib}_ROOT}/${lib} ${HUEM_WEB_HEADER_ONLY_INCLUDES}/${lib} SYMBOLIC)
endforeach()

add_subdirectory(control)
add_subdirectory(editor)
add_subdirectory(palette)
add_subdirectory(platform)
# The formats catch their parsers' exceptions, so catching stays on for
# what follows; the core, above, is built without exceptions, as everywhere
# (emscripten refuses the two together).
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
add_link_options(-sDISABLE_EXCEPTION_CATCHING=0)
add_subdirectory(formats)
add_subdirectory(pc/emulated)
add_subdirectory(host)
add_subdirectory(pc/web)
