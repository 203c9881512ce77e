# Fails when PROGRAM's import table names one of the DLLs that only some actions need: the
# Platform loads the dialogs', the shell's and COM's on first use, the view a screen reader's on
# its first request, so that start-up maps only what showing the window needs.
# Usage: cmake -DOBJDUMP=... -DPROGRAM=morvane.exe -P check_imports.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
set(imports "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^DLL Name: " "" name "${line}")
  string(TOLOWER "${name}" name)
  list(APPEND imports "${name}")
endforeach()
message(STATUS "${PROGRAM} imports: ${imports}")
if(NOT "kernel32.dll" IN_LIST imports)
  message(FATAL_ERROR "no import table read from ${PROGRAM}")
endif()
set(loaded_on_first_use comdlg32.dll shell32.dll ole32.dll oleaut32.dll oleacc.dll)
foreach(name IN LISTS loaded_on_first_use)
  if(name IN_LIST imports)
    message(FATAL_ERROR "${PROGRAM} imports ${name}, which only the pickers, the shell or a "
                        "screen reader need")
  endif()
endforeach()
