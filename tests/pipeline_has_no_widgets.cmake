# Fails when a file of the picture pipeline, the command-line tool or the program's widget-free layer
# (2-app: the document, jobs, loads, projects) includes a widget header: those folders must build and
# run without widgets. (The linker refuses widget calls already; this also catches a header-only use.)
# Usage: cmake -DSOURCE_DIR=<src> -P pipeline_has_no_widgets.cmake
set(found "")
foreach(folder 1-core 2-app 4-programs/pictanza-strip)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "#include *<(QtWidgets|QtPrintSupport|QWidget|QApplication|QDialog|QMessageBox|QMainWindow|QLabel|QMenu|QAction|QAbstract|QProgressDialog|QFileDialog|QPrint|QStatusBar|QToolBar|QPushButton|QScrollArea)")
    if(lines)
      list(APPEND found "${file}: ${lines}")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "widget headers below the widgets:\n${text}")
endif()
