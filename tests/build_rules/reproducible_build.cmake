# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DCXX=... -DGENERATOR=... -P reproducible_build.cmake
#
# Two builds of the same sources in two folders, with the same
# SOURCE_DATE_EPOCH: the sources are copied into two folders of different
# names and lengths, each is built in a build folder of its own name, and
# glyphrake, pixbake and sheetkit, and the Arduino library's zip, must come
# out byte for byte the same.
set(tools glyphrake pixbake sheetkit)
set(files glyphrake/glyphrake pixbake/pixbake sheetkit/sheetkit arduino/lcdfont.zip)
set(ENV{SOURCE_DATE_EPOCH} 1767225600)

file(REMOVE_RECURSE ${WORK_DIR})
file(GLOB entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(trees "a/src:a/b" "second-folder/sources:second-folder/out-of-tree-build")
set(builds)
foreach(tree IN LISTS trees)
  string(REPLACE ":" ";" tree ${tree})
  list(GET tree 0 source)
  list(GET tree 1 build)
  set(source ${WORK_DIR}/${source})
  set(build ${WORK_DIR}/${build})
  file(MAKE_DIRECTORY ${source})
  foreach(entry IN LISTS entries)
    # Build folders and the repository's own files are not sources.
    if(NOT entry MATCHES "^(build.*|\\.git)$")
      file(COPY ${SOURCE_DIR}/${entry} DESTINATION ${source})
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${source} -B ${build} -G ${GENERATOR}
                          -DCMAKE_CXX_COMPILER=${CXX} -DBUILD_TESTING=OFF
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring ${source} failed:\n${out}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target ${tools} arduino-library
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "building in ${build} failed:\n${out}")
  endif()
  list(APPEND builds ${build})
endforeach()

list(GET builds 0 first)
list(GET builds 1 second)
set(differ)
foreach(file IN LISTS files)
  file(SHA256 ${first}/${file} one)
  file(SHA256 ${second}/${file} two)
  if(NOT one STREQUAL two)
    list(APPEND differ ${file})
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "not byte-identical from two folders: ${differ} (compare ${first} and ${second})")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "${files}: byte-identical from two folders")
