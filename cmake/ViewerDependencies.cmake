# The desktop viewer's libraries (scripts/install-viewer-deps.sh), only with CORVANE_VIEWER.
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED)
# Dear ImGui with its SDL2 and OpenGL3 back-ends in one static library; the same package's
# pkg-config file also names stb (PNG writing and reading).
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
