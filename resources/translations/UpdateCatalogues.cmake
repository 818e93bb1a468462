# cmake -DSOURCE_DIR=<tree> -DWORK_DIR=<folder> -DLUPDATE=<program> -DLANGUAGES=<a,b>
#       -DOUTPUT_DIR=<folder> -P UpdateCatalogues.cmake
# Collects the translatable texts of every library and program (tests left out) and the names of
# the export presets into OUTPUT_DIR/Vistrel_<language>.ts, one catalogue per language.
set(sources)
foreach(tree src Platform Proc API PhotoUtil Applications QA)
  if(IS_DIRECTORY ${SOURCE_DIR}/${tree})
    file(GLOB_RECURSE found ${SOURCE_DIR}/${tree}/*.cpp ${SOURCE_DIR}/${tree}/*.h ${SOURCE_DIR}/${tree}/*.ui)
    list(APPEND sources ${found})
  endif()
endforeach()
list(FILTER sources EXCLUDE REGEX "/tests/")

# Preset names come from the JSON catalogues of the preset storage.
file(GLOB CATALOGUES ${SOURCE_DIR}/Platform/Media/ClientAPI/resources/Presets-*.json)
set(OUTPUT ${WORK_DIR}/PresetNames.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/PresetNames.cmake)

# lupdate reads its inputs from a list file.
string(REPLACE ";" "\n" source_lines "${sources};${OUTPUT}")
set(source_list ${WORK_DIR}/translatable-files.txt)
file(WRITE ${source_list} "${source_lines}\n")

string(REPLACE "," ";" LANGUAGES "${LANGUAGES}")
foreach(language IN LISTS LANGUAGES)
  set(TOOL ${LUPDATE})
  set(ARGUMENTS -silent -no-obsolete -locations none -source-language en -target-language ${language}
                @${source_list} -ts ${OUTPUT_DIR}/Vistrel_${language}.ts)
  include(${CMAKE_CURRENT_LIST_DIR}/RunQuietly.cmake)
endforeach()
