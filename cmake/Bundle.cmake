# add_plugin_bundle(NAME CORE_LIBRARY): a loadable bundle lib<NAME>.so made of the
# support library's entry points and the plug-in's core, with its resource file beside it.
function(add_plugin_bundle name core)
  add_library(${name} SHARED $<TARGET_OBJECTS:hostsdk_bundle>)
  target_link_libraries(${name} PRIVATE -Wl,--whole-archive ${core} -Wl,--no-whole-archive hostsdk)
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/host/bundle/exports.map -Wl,-Bsymbolic)
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${PROJECT_SOURCE_DIR}/host/bundle/exports.map)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${PROJECT_SOURCE_DIR}/resources/${name}.json $<TARGET_FILE_DIR:${name}>/${name}.json)
endfunction()
