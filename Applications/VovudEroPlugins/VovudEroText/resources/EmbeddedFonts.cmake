# The embedded fonts of the text plug-in, in the order of configs/Fonts-utf8-photo.json.
set(LUMETRA_TEXT_FONT_FOLDER /usr/share/fonts/truetype/dejavu)
set(LUMETRA_TEXT_FONTS
  DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansMono.ttf DejaVuSansMono-Bold.ttf
  DejaVuSerif.ttf DejaVuSerif-Bold.ttf DejaVuSansCondensed.ttf DejaVuSansCondensed-Bold.ttf
  DejaVuSerifCondensed.ttf DejaVuSerifCondensed-Bold.ttf DejaVuSans-ExtraLight.ttf
  DejaVuMathTeXGyre.ttf)

# Copies the font files and the configuration into the build folder and adds one bundle
# (resource name PicKitText) holding them: the fonts uncompressed, the configuration zlib-compressed.
function(lumetra_text_embed_fonts target source_resources)
  set(bundle ${CMAKE_CURRENT_BINARY_DIR}/PicKitText)
  set(entries)
  foreach(font IN LISTS LUMETRA_TEXT_FONTS)
    if(NOT EXISTS ${LUMETRA_TEXT_FONT_FOLDER}/${font})
      message(FATAL_ERROR "Font ${LUMETRA_TEXT_FONT_FOLDER}/${font} is missing: install fonts-dejavu-core and fonts-dejavu-extra (scripts/setup.sh)")
    endif()
    configure_file(${LUMETRA_TEXT_FONT_FOLDER}/${font} ${bundle}/Fonts/${font} COPYONLY)
    string(APPEND entries "    <file compress-algo=\"none\">Fonts/${font}</file>\n")
  endforeach()
  configure_file(${source_resources}/configs/Fonts-utf8-photo.json ${bundle}/configs/Fonts-utf8-photo.json COPYONLY)
  file(WRITE ${bundle}/PicKitText.qrc.in
       "<RCC>\n  <qresource prefix=\"/VovudEroText\">\n    <file compress-algo=\"zlib\">configs/Fonts-utf8-photo.json</file>\n${entries}  </qresource>\n</RCC>\n")
  configure_file(${bundle}/PicKitText.qrc.in ${bundle}/PicKitText.qrc COPYONLY)
  target_sources(${target} PRIVATE ${bundle}/PicKitText.qrc)
endfunction()
