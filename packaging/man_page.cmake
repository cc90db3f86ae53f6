# cmake -DPENDREL=path/to/pendrel -DVERSION=x.y.z -DGZIP=path/to/gzip -DOUT=pendrel.1.gz -P man_page.cmake
#
# Writes pendrel(1) from the program's own help texts: the top-level --help,
# then each command's --help, so the page cannot drift from the program.
# The texts are kept as they are (no filling), each in a no-fill block.

function(help_of out_var)
  execute_process(COMMAND ${PENDREL} ${ARGN} --help
    OUTPUT_VARIABLE text ERROR_VARIABLE error RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "pendrel ${ARGN} --help failed (${result}): ${error}")
  endif()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# A help text as a roff no-fill block: backslashes and minus signs escaped,
# a line starting with a roff control character protected.
function(no_fill out_var text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out_var} ".nf\n${text}.fi\n" PARENT_SCOPE)
endfunction()

help_of(overview)
# The commands are the indented words under "commands:" in the overview.
string(REGEX MATCH "\ncommands:\n(  [^\n]*\n)+" listing "${overview}")
string(REGEX MATCHALL "\n  [a-z-]+" commands "${listing}")
list(TRANSFORM commands REPLACE "\n  " "")
if(NOT commands)
  message(FATAL_ERROR "pendrel --help lists no commands")
endif()

no_fill(page "${overview}")
set(page ".TH PENDREL 1 \"\" \"pendrel ${VERSION}\" \"User Commands\"
.SH NAME
pendrel \\- create, configure and ship Flutter apps with Firebase
.SH DESCRIPTION
Without a command, pendrel opens its window. With a command it works
without a window: data goes to standard output, everything else to
standard error.
.PP
${page}.SH COMMANDS
")
foreach(command IN LISTS commands)
  help_of(help ${command})
  no_fill(block "${help}")
  string(APPEND page ".SS ${command}\n${block}")
endforeach()

string(REGEX REPLACE "\\.gz$" "" roff ${OUT})
file(WRITE ${roff} "${page}")
# Debian's policy: man pages compressed at the highest level, without a
# time stamp, so that the package is reproducible.
execute_process(COMMAND ${GZIP} -9nf ${roff} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "gzip ${roff} failed")
endif()
