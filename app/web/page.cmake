# app/web/page.cmake — the page: daycare.js and daycare.wasm, the packed assets and fonts
# (daycare.data), index.html and its script beside them; `daycare_web` builds it all.
set(DAYCARE_FONT_SOURCE "/usr/share/fonts/truetype/dejavu" CACHE PATH "folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf")
set_target_properties(daycare PROPERTIES SUFFIX ".js")
target_link_options(daycare PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','callMain','ccall']"
  # SDL's audio and main loop call these from its own JavaScript.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/library_funcs.json"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${DAYCARE_FONT_SOURCE}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${DAYCARE_FONT_SOURCE}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET daycare APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/assets")

set(_page_files index.html page.js floor.html)
set(_page_out)
foreach(f ${_page_files})
  add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/${f}"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/web/${f}" "${PROJECT_BINARY_DIR}/${f}"
    DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/web/${f}")
  list(APPEND _page_out "${PROJECT_BINARY_DIR}/${f}")
endforeach()
add_custom_target(daycare_web ALL DEPENDS daycare ${_page_out})
