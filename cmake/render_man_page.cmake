# cmake -DMAN_PAGE=page.1 -DOUTPUT=page.txt -P render_man_page.cmake
# Renders a man page as plain ASCII text with Windows line ends.
find_program(GROFF groff REQUIRED)
execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou ${MAN_PAGE}
                OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "groff failed on ${MAN_PAGE}: ${status} ${errors}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
