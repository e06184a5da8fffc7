# Tools that make the game's assets from code.
file(GLOB KR_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.cpp)
foreach(t ${KR_TOOL_SOURCES})
  get_filename_component(tool ${t} NAME_WE)
  add_executable(${tool} ${t})
  target_link_libraries(${tool} PRIVATE kr_game kr_source_tree)
endforeach()
