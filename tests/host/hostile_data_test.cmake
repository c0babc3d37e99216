# The real program on a hostile data folder: a pipe as the store, the notification file linked to
# /dev/zero, an empty store beside the log of a killed run. Each start goes on with one line per
# thing set aside; none waits on a pipe or reads without end (the timeouts would fail them).
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
function(run name dir script)
  file(WRITE ${DIR}/${name}.script "${script}")
  execute_process(COMMAND ${QUILLOP} --headless --data-dir ${dir} --script ${DIR}/${name}.script TIMEOUT 30
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: exit ${rc}: ${out} ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

set(odd ${DIR}/odd)
file(MAKE_DIRECTORY ${odd})
execute_process(COMMAND mkfifo ${odd}/prefs.db)
file(CREATE_LINK /dev/zero ${odd}/notifications.json SYMBOLIC)
execute_process(COMMAND ${QUILLOP} --notifications --data-dir ${odd} TIMEOUT 30 RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL
   "no pending notifications (the notifications file: not a regular file (a device))\n")
  message(FATAL_ERROR "listing: exit ${rc}: ${out}")
endif()
run(odd_start ${odd} "expect log has \"prefs: store ${odd}/prefs.db was damaged (not a regular file (a pipe)); moved it to ${odd}/prefs.db.damaged-1\"
expect log has \"notify: ${odd}/notifications.json was damaged (not a regular file (a device)); moved to\"
expect prefs.Coin == 250
")

# A run killed with coins in its log; then its store file is emptied. The next start keeps them.
set(killed ${DIR}/killed)
run(killed_run ${killed} "frames 200\nprefs set Coin 777\nkill\n")
if(NOT EXISTS ${killed}/prefs.db-wal)
  message(FATAL_ERROR "killed_run: no log left")
endif()
file(WRITE ${killed}/prefs.db "")
run(empty_store ${killed} "expect log has \"prefs: store ${killed}/prefs.db is empty but its write-ahead log\"
expect prefs.Coin == 777
")
