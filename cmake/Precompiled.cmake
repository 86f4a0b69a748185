# Most of the time of a clean build would go into reading these again for every file.
set(standardHeaders <algorithm> <array> <functional> <istream> <map> <memory> <optional> <ostream>
                    <string> <string_view> <vector>)
set(widgetHeaders ${standardHeaders} <QApplication> <QDialog> <QKeyEvent> <QPainter> <QPointer>
                  <QStyle> <QWidget>)

function(precompile headers)
  foreach(target ${ARGN})
    if(TARGET ${target})
      target_precompile_headers(${target} PRIVATE ${headers})
    endif()
  endforeach()
endfunction()

precompile("${standardHeaders}" nuvel_core nuvel_store nuvel_online)
precompile("${widgetHeaders}" nuvel_desktop nuvel_toolkit nuvel_app)
precompile("<gmock/gmock.h>" nuvel_engine_support core_tests store_tests online_tests)
precompile("<gmock/gmock.h>;<QTest>;${widgetHeaders}" toolkit_tests app_tests)
