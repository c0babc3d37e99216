# A script that writes the store and is killed keeps what it wrote; a second run reads it back.
file(REMOVE_RECURSE ${DIR})
file(WRITE ${DIR}-1.script "prefs set Firsttym 1\nprefs set Coin 77\nkill\nprefs set Coin 1\n")
file(WRITE ${DIR}-2.script "expect prefs.Coin == 77\n")
execute_process(COMMAND ${QUILLOP} --headless --data-dir ${DIR} --script ${DIR}-1.script RESULT_VARIABLE first)
execute_process(COMMAND ${QUILLOP} --headless --data-dir ${DIR} --script ${DIR}-2.script RESULT_VARIABLE second
                ERROR_VARIABLE err)
if(NOT first EQUAL 0 OR NOT second EQUAL 0)
  message(FATAL_ERROR "kill run: ${first}, read-back run: ${second}: ${err}")
endif()
