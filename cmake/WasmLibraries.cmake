# The libraries of the browser build, as the targets the desktop build gets from pkg-config and CMake
# packages. Bullet and Dear ImGui come from scripts/wasm-libraries (Debian's sources built by emscripten,
# kept in SLINGMERGE_WASM_PREFIX); the header-only ones (GLM, nlohmann-json, stb) are Debian's own headers,
# reached through a folder of links so that no other system header leaks into the WebAssembly build.
set(SLINGMERGE_WASM_PREFIX "" CACHE PATH "Bullet and ImGui built for WebAssembly (scripts/wasm-libraries)")
if(NOT EXISTS "${SLINGMERGE_WASM_PREFIX}/lib/libBulletDynamics.a" OR
   NOT EXISTS "${SLINGMERGE_WASM_PREFIX}/lib/libimgui.a")
    message(FATAL_ERROR "SLINGMERGE_WASM_PREFIX (${SLINGMERGE_WASM_PREFIX}) has no WebAssembly Bullet and "
                        "ImGui: run scripts/wasm-libraries and pass the folder it prints")
endif()

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir glm nlohmann stb)
    if(NOT EXISTS /usr/include/${dir})
        message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${host_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${host_headers})
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB INTERFACE ${host_headers}/stb)

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE ${SLINGMERGE_WASM_PREFIX}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE ${SLINGMERGE_WASM_PREFIX}/lib/libBulletDynamics.a
                      ${SLINGMERGE_WASM_PREFIX}/lib/libBulletCollision.a
                      ${SLINGMERGE_WASM_PREFIX}/lib/libLinearMath.a)
add_library(PkgConfig::IMGUI INTERFACE IMPORTED)
target_include_directories(PkgConfig::IMGUI INTERFACE ${SLINGMERGE_WASM_PREFIX}/include/imgui)
target_compile_definitions(PkgConfig::IMGUI INTERFACE IMGUI_IMPL_OPENGL_ES3)
target_link_libraries(PkgConfig::IMGUI INTERFACE ${SLINGMERGE_WASM_PREFIX}/lib/libimgui.a)
