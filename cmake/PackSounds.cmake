# The game's clips packed as IMA ADPCM by tools/pack_sounds.py into out_dir, under their own
# names, remade when a clip or the packer changes; target builds them. The names of the packed
# files are left in ${target}_files.
function(farmrace_pack_sounds target out_dir)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  file(GLOB sounds CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/Sounds/*.wav)
  set(packed "")
  foreach(sound IN LISTS sounds)
    get_filename_component(name ${sound} NAME)
    list(APPEND packed ${out_dir}/${name})
  endforeach()
  set(packer ${PROJECT_SOURCE_DIR}/tools/pack_sounds.py)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${out_dir}
    COMMAND ${Python3_EXECUTABLE} ${packer} ${PROJECT_SOURCE_DIR}/content/Sounds ${out_dir}
    DEPENDS ${packer} ${sounds}
    COMMENT "Packing the sounds into ${out_dir}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${packed})
  set(${target}_files ${packed} PARENT_SCOPE)
endfunction()
