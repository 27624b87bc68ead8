# include_root(NAME PATH...): a folder of links in the build tree, ${PROJECT_BINARY_DIR}/include/NAME,
# holding one link per PATH (a source folder or file) under the same name. A library that puts
# this folder on its include path sees exactly those paths, not their siblings in src/.
# The folder is returned in INCLUDE_ROOT_DIR, for the build tree only: the installed package has
# one real header tree instead (cmake/Install.cmake).
function(include_root name)
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(path ${ARGN})
    get_filename_component(leaf ${path} NAME)
    file(CREATE_LINK ${path} ${root}/${leaf} SYMBOLIC)
  endforeach()
  set(INCLUDE_ROOT_DIR $<BUILD_INTERFACE:${root}> PARENT_SCOPE)
endfunction()
