# Each layer of the program is a target of its own. What other layers may include lies in
# the layer's include/ folder (PUBLIC); its other headers are for its own sources alone.
# Those keep their names ("gdi/surface.h") through a folder in the build tree that holds a
# single link to the layer's source folder, so that no other layer can reach them.
function(quarle_private_headers target prefix)
  set(root ${PROJECT_BINARY_DIR}/private/${target})
  get_filename_component(parent ${root}/${prefix} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${prefix} SYMBOLIC)
  target_include_directories(${target} PRIVATE ${root})
endfunction()
