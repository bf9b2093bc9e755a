# Installs the build into WORK_DIR/prefix and checks what lands where, then starts the installed
# designer headless in Traditional Chinese and reads the captions it prints.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

foreach(f bin/k26designer bin/k26 bin/k26panel share/hvn-k26/language.ini
          share/applications/k26designer.desktop
          share/icons/hicolor/scalable/apps/k26designer.svg
          share/mime/packages/k26designer.xml)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(STRINGS ${prefix}/share/applications/k26designer.desktop desktop)
foreach(line "Exec=k26designer %f" "Icon=k26designer" "MimeType=application/x-hvn-k26-project;")
  list(FIND desktop "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "desktop entry lacks ${line}")
  endif()
endforeach()

# A settings file of its own that asks for Traditional Chinese.
file(MAKE_DIRECTORY ${WORK_DIR}/config)
file(WRITE ${WORK_DIR}/config/HVNK26.ini "[Recent Language]\r\nLanguage=[Traditional]\r\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=${WORK_DIR}/config
          ${prefix}/bin/k26designer --print-captions
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed designer failed (${rc}): ${err}")
endif()
foreach(expected "language [Traditional]" "file ${prefix}/share/hvn-k26/language.ini"
                 "munFile=檔案(&F)" "cmdFnc_3=刪除頁" "cmdAlignBtn_21=重做")
  string(FIND "${out}" "${expected}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "installed designer did not print '${expected}':\n${out}")
  endif()
endforeach()
message(STATUS "installed designer found ${prefix}/share/hvn-k26/language.ini")
