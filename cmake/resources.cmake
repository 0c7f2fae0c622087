# A program finds its resources beside its own folder: "assets" is the source tree's, and
# "resources" holds what the build generates. "standin-data" is the stand-in's sample data.

set(ZQD_RESOURCES ${PROJECT_BINARY_DIR}/resources)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/assets SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/standin/data ${PROJECT_BINARY_DIR}/standin-data SYMBOLIC)

function(zqd_font name file)
  if(NOT EXISTS /usr/share/fonts/${file})
    message(FATAL_ERROR "The font ${file} is missing; tools/setup installs it.")
  endif()
  file(MAKE_DIRECTORY ${ZQD_RESOURCES}/Fonts)
  file(CREATE_LINK /usr/share/fonts/${file} ${ZQD_RESOURCES}/Fonts/${name} SYMBOLIC)
endfunction()

zqd_font(Title.ttf truetype/noto/NotoSerif-Bold.ttf)
zqd_font(Body.ttf truetype/lato/Lato-Regular.ttf)
zqd_font(BodyBold.ttf truetype/lato/Lato-Bold.ttf)
zqd_font(Fallback.ttc opentype/noto/NotoSansCJK-Regular.ttc)

# The "TBL_" tables are built in in their binary form. Whatever links `layer` has them made.
function(zqd_binary_tables layer)
  file(GLOB tables CONFIGURE_DEPENDS assets/Config/TBL_*.xml)
  foreach(table IN LISTS tables)
    cmake_path(GET table FILENAME name)
    set(binary ${ZQD_RESOURCES}/Config/${name}.bin)
    add_custom_command(OUTPUT ${binary} COMMAND zqd-table ${table} ${binary} DEPENDS zqd-table ${table})
    list(APPEND binaries ${binary})
  endforeach()
  add_custom_target(binary_tables DEPENDS ${binaries})
  add_dependencies(zqd_${layer} binary_tables)
endfunction()

file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS assets/art/*.art tools/art/*.py tools/art/generate)
add_custom_command(OUTPUT art.list
                   COMMAND ${PROJECT_SOURCE_DIR}/tools/art/generate ${PROJECT_SOURCE_DIR}/assets/art ${ZQD_RESOURCES} ${ZQD_CACHE}/art
                   DEPENDS ${art_sources}
                   COMMENT "Generating art and sounds")
add_custom_target(art DEPENDS art.list)
