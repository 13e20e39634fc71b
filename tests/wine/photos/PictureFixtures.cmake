# Pictures of the formats the system's imaging component reads, made by ImageMagick at build time
# (never stored in the tree): an 8 x 4 picture, its left half red and its right half blue, as it
# is stored; the TIFF turned by its orientation tag comes upright 4 x 8 with red on top.
# saver_picture_fixtures(<target> <dir>) makes the files in <dir> and has <target> depend on them.
find_program(SAVER_CONVERT NAMES convert REQUIRED)

function(saver_picture_fixtures target dir)
  set(source -size 4x4 xc:red -size 4x4 xc:blue +append)
  # name | ImageMagick options before the output name, separated by spaces
  set(fixtures
    "plain.tif|-depth 8"
    "deep.tif|-depth 16"
    "turned.tif|-depth 8 -orient RightTop"
    "first_frame.gif|( -size 8x4 xc:green ) -delay 10"
    "picture.webp|-quality 100"
    "plain.jpg|-quality 100"
    "plain.png|-depth 8")
  set(files)
  foreach(fixture ${fixtures})
    string(REPLACE "|" ";" fields "${fixture}")
    string(REPLACE " " ";" fields "${fields}")
    list(GET fields 0 name)
    list(SUBLIST fields 1 -1 options)
    add_custom_command(OUTPUT ${dir}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${SAVER_CONVERT} ${source} ${options} ${dir}/${name}
      COMMENT "Making fixture ${name}" VERBATIM)
    list(APPEND files ${dir}/${name})
  endforeach()
  add_custom_target(${target}_pictures DEPENDS ${files})
  add_dependencies(${target} ${target}_pictures)
  target_compile_definitions(${target} PRIVATE SAVER_PICTURE_FIXTURES="${dir}")
endfunction()
