# Two starts with the same data folder leave exactly one pending reminder, due 6 to 11 hours
# after the second start; --notifications lists it.
file(REMOVE_RECURSE ${DIR})
file(WRITE ${DIR}.script "launch\nexpect notifications == 1\nexpect notification.hours >= 6\nexpect notification.hours <= 11\n")
foreach(run 1 2)
  execute_process(COMMAND ${QUILLOP} --headless --data-dir ${DIR} --seed ${run} --script ${DIR}.script
                  RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "start ${run}: ${code}: ${err}")
  endif()
endforeach()
execute_process(COMMAND ${QUILLOP} --notifications --data-dir ${DIR} OUTPUT_VARIABLE listing)
string(REGEX MATCHALL "Have some fun" found "${listing}")
list(LENGTH found count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one pending reminder, got: ${listing}")
endif()
