# The embedded fonts of the text plug-in, in the order of configs/Fonts-utf8-photo.json: pairs of
# the Debian package that installs the font (scripts/debian-packages.txt) and the file below
# /usr/share/fonts. Every font is under the SIL Open Font License 1.1; the packages' copyright
# files, with the licence text, are kept in Fonts/licenses/.
set(LUMETRA_TEXT_FONT_FOLDER /usr/share/fonts)
set(LUMETRA_TEXT_FONTS
  fonts-league-spartan    opentype/league-spartan/LeagueSpartan-Black.otf
  fonts-dosis             opentype/dosis/Dosis-ExtraBold.otf
  fonts-cabin             opentype/cabin/Cabin-SemiBold.otf
  fonts-bebas-neue        opentype/bebas-neue/BebasNeue-Bold.otf
  fonts-yanone-kaffeesatz opentype/yanone-kaffeesatz/YanoneKaffeesatz-Regular.otf
  fonts-cabinsketch       truetype/cabinsketch/CabinSketch-Regular.ttf
  fonts-quicksand         truetype/quicksand/Quicksand-Light.ttf
  fonts-comfortaa         truetype/comfortaa/Comfortaa-Regular.ttf
  fonts-leckerli-one      truetype/leckerli-one/LeckerliOne-Regular.ttf
  fonts-kaushanscript     opentype/kaushanscript/KaushanScript-Regular.otf
  fonts-humor-sans        truetype/humor-sans/Humor-Sans.ttf
  fonts-lobster           opentype/lobster/lobster.otf)

# Copies the font files and the configuration into the build folder and adds one bundle
# (resource name PicKitText) holding them: the fonts uncompressed, the configuration
# zlib-compressed. The bundle's data goes straight into an object file (rcc's two-pass mode), so
# no compiler ever reads a megabyte-long C array.
function(lumetra_text_embed_fonts target source_resources)
  set(bundle ${CMAKE_CURRENT_BINARY_DIR}/PicKitText)
  set(entries)
  set(inputs)
  list(LENGTH LUMETRA_TEXT_FONTS count)
  math(EXPR last "${count} - 1")
  foreach(index RANGE 0 ${last} 2)
    math(EXPR file_index "${index} + 1")
    list(GET LUMETRA_TEXT_FONTS ${index} package)
    list(GET LUMETRA_TEXT_FONTS ${file_index} relative)
    set(source ${LUMETRA_TEXT_FONT_FOLDER}/${relative})
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "Font ${source} is missing: install ${package} (scripts/setup.sh)")
    endif()
    get_filename_component(font ${relative} NAME)
    configure_file(${source} ${bundle}/Fonts/${font} COPYONLY)
    string(APPEND entries "    <file compress-algo=\"none\">Fonts/${font}</file>\n")
    list(APPEND inputs ${bundle}/Fonts/${font})
  endforeach()
  configure_file(${source_resources}/configs/Fonts-utf8-photo.json ${bundle}/configs/Fonts-utf8-photo.json COPYONLY)
  list(APPEND inputs ${bundle}/configs/Fonts-utf8-photo.json)
  file(WRITE ${bundle}/PicKitText.qrc.in
       "<RCC>\n  <qresource prefix=\"/VovudEroText\">\n    <file compress-algo=\"zlib\">configs/Fonts-utf8-photo.json</file>\n${entries}  </qresource>\n</RCC>\n")
  configure_file(${bundle}/PicKitText.qrc.in ${bundle}/PicKitText.qrc COPYONLY)
  _lumetra_text_big_resource(${target} ${bundle}/PicKitText.qrc PicKitText "${inputs}")
endfunction()

# Pass one writes the registration code with an empty data array, which is compiled as usual;
# pass two writes the data into a copy of that object, which the target links. The bundle is
# written in rcc format version 2 (zlib is its only compression, which is all the bundle uses).
function(_lumetra_text_big_resource target qrc name inputs)
  set(skeleton_source ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}_skeleton.cpp)
  set(object ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}${CMAKE_CXX_OUTPUT_EXTENSION})
  set(skeleton ${target}ResourceSkeleton)
  set_source_files_properties(${qrc} PROPERTIES SKIP_AUTORCC ON)
  add_custom_command(OUTPUT ${skeleton_source}
                     COMMAND Qt5::rcc --format-version 2 --name ${name} --pass 1 --output ${skeleton_source} ${qrc}
                     DEPENDS ${qrc} ${inputs} VERBATIM)
  add_library(${skeleton} OBJECT ${skeleton_source})
  target_link_libraries(${skeleton} PRIVATE Qt5::Core)
  set_target_properties(${skeleton} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF POSITION_INDEPENDENT_CODE ON
                                               LUMETRA_PCH OFF LUMETRA_UNITY OFF)
  add_custom_command(OUTPUT ${object}
                     COMMAND Qt5::rcc --format-version 2 --name ${name} --pass 2 --temp $<TARGET_OBJECTS:${skeleton}>
                             --output ${object} ${qrc}
                     DEPENDS ${skeleton} $<TARGET_OBJECTS:${skeleton}> ${qrc} ${inputs} VERBATIM)
  set_source_files_properties(${object} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  target_sources(${target} PRIVATE ${object})
endfunction()
