# The real program on hostile data: each damaged copy of the real assets is refused with exit 2
# and one line naming the file (never an abort), twice: by --check-assets, which reads every
# file, and by a run that reaches the file (SCENE: the start for the boot scene's files and the
# settings, else a soak of the scene that first reads it).
file(REMOVE_RECURSE ${DIR})
function(expect_line name what rc err file pattern)
  string(LENGTH "${err}" length)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "^quillop: [^\n]*${file}: ${pattern}[^\n]*\n$" OR length GREATER 600)
    message(FATAL_ERROR "${name} (${what}): exit ${rc}, ${length} bytes: ${err}")
  endif()
endfunction()
function(expect_refusal name file from to pattern scene)
  set(copy ${DIR}/${name})
  file(COPY ${ASSETS}/ DESTINATION ${copy})
  file(READ ${copy}/${file} text)
  string(REGEX REPLACE "${from}" "${to}" changed "${text}")
  if(changed STREQUAL text)
    message(FATAL_ERROR "${name}: '${from}' is not in ${file}")
  endif()
  file(WRITE ${copy}/${file} "${changed}")
  execute_process(COMMAND ${QUILLOP} --check-assets --assets ${copy}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  expect_line(${name} "--check-assets" "${rc}" "${err}" ${file} "${pattern}")
  if(scene EQUAL 0)
    file(WRITE ${DIR}/${name}.script "expect scene == 0\n")
  else()
    # The start is fine; the scene's first load is not, and nothing runs after it.
    file(WRITE ${DIR}/${name}.script "expect scene == 0\nsoak ${scene} 1\nprint scene\n")
  endif()
  execute_process(COMMAND ${QUILLOP} --headless --assets ${copy} --script ${DIR}/${name}.script
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  expect_line(${name} "scene ${scene}" "${rc}" "${err}" ${file} "${pattern}")
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "${name}: the script went on after the refusal: ${out}")
  endif()
endfunction()

string(REPEAT "[" 100000 open)
string(REPEAT "]" 100000 close)
string(REPEAT "x" 1000000 huge)
expect_refusal(huge_number scenes/boot.json "\"objects\": \\[" "\"objects\": [{\"name\": \"N\", \"position\": [1e400, 0]}, "
               "object \"N\": field \"position\": number out of range: 1e400" 0)
expect_refusal(huge_radius templates/hopball_coin.json "\"radius\": [0-9.]+" "\"radius\": 1e38"
               "object \"[^\"]+\": field \"CircleCollider2D.radius\": number out of range" 6)
expect_refusal(bad_hub scenes/hub.json "^{" "{,"
               "syntax error at line 1, column 2" 1)
expect_refusal(deep_setting settings.json "^{" "{\"deep\": ${open}${close}, "
               "nested deeper than 100 levels" 0)
expect_refusal(long_setting settings.json "^{" "{\"long\": [\"${huge}\"], "
               "setting \"long\" must be a string, got an array of 1 values" 0)
# More objects than any real scene could need, and a pipe in place of a template: the pipe is
# never opened, so neither run waits on it (the timeout would fail them).
string(REPEAT "{\"name\": \"N\"}, " 10001 many)
expect_refusal(many_objects scenes/balloon.json "\"objects\": \\[" "\"objects\": [${many}"
               "more than 10000 objects in one file" 2)
set(copy ${DIR}/pipe_template)
file(COPY ${ASSETS}/ DESTINATION ${copy})
file(REMOVE ${copy}/templates/hopball_coin.json)
execute_process(COMMAND mkfifo ${copy}/templates/hopball_coin.json RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pipe_template: mkfifo failed")
endif()
execute_process(COMMAND ${QUILLOP} --check-assets --assets ${copy} TIMEOUT 30
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
expect_line(pipe_template "--check-assets" "${rc}" "${err}" templates/hopball_coin.json "not a regular file \\(a pipe\\)")
file(WRITE ${DIR}/pipe_template.script "expect scene == 0\nsoak 6 1\nprint scene\n")
execute_process(COMMAND ${QUILLOP} --headless --assets ${copy} --script ${DIR}/pipe_template.script TIMEOUT 30
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
expect_line(pipe_template "scene 6" "${rc}" "${err}" templates/hopball_coin.json "not a regular file \\(a pipe\\)")
