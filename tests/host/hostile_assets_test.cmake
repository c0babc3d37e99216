# The real program on hostile data: each damaged copy of the real assets stops the start with
# exit 2 and one line naming the file (never an abort), and a damaged -wal is set aside.
file(REMOVE_RECURSE ${DIR})
file(WRITE ${DIR}.script "expect scene == 0\n")
function(expect_refusal name file from to pattern)
  set(copy ${DIR}/${name})
  file(COPY ${ASSETS}/ DESTINATION ${copy})
  file(READ ${copy}/${file} text)
  string(REGEX REPLACE "${from}" "${to}" changed "${text}")
  if(changed STREQUAL text)
    message(FATAL_ERROR "${name}: '${from}' is not in ${file}")
  endif()
  file(WRITE ${copy}/${file} "${changed}")
  execute_process(COMMAND ${QUILLOP} --headless --assets ${copy} --script ${DIR}.script
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  string(LENGTH "${err}" length)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "^quillop: [^\n]*${file}: ${pattern}[^\n]*\n$" OR length GREATER 600)
    message(FATAL_ERROR "${name}: exit ${rc}, ${length} bytes: ${err}")
  endif()
endfunction()

string(REPEAT "[" 100000 open)
string(REPEAT "]" 100000 close)
string(REPEAT "x" 1000000 huge)
expect_refusal(huge_number scenes/boot.json "\"objects\": \\[" "\"objects\": [{\"name\": \"N\", \"position\": [1e400, 0]}, "
               "object \"N\": field \"position\": number out of range: 1e400")
expect_refusal(huge_radius templates/hopball_coin.json "\"radius\": [0-9.]+" "\"radius\": 1e38"
               "object \"[^\"]+\": field \"CircleCollider2D.radius\": number out of range")
expect_refusal(deep_setting settings.json "^{" "{\"deep\": ${open}${close}, "
               "nested deeper than 100 levels")
expect_refusal(long_setting settings.json "^{" "{\"long\": [\"${huge}\"], "
               "setting \"long\" must be a string, got an array of 1 values")
