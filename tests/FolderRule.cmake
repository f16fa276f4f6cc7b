# The floors of the program (CONTRIBUTING.md, "Layers"): a core file includes
# its own folder and the floors below it, and no window; a window (*/ui/)
# includes its own folder, core or window, and the floors below it; base/ui and
# canvas/ui include only base and canvas. Run as
# cmake -DSRC=<src folder> -P FolderRule.cmake.
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
set(floor_base 1)
set(floor_canvas 2)
foreach(top dmt seismic dissipation inclination)
  set(floor_${top} 3)
endforeach()
set(floor_site 4)
set(floor_graph 5)
set(floor_acquisition 5)
set(floor_report 6)
set(floor_export 6)
set(floor_app 7)

# Windows that still reach beside or above their folder's floor. Each is
# reported on every run until it is mended; a mended one must leave this list,
# and no new one may join it.
set(standing_window_breaks
  "dissipation/ui/frmDissipation.cpp -> acquisition/HardwareIdentity.h"
  "dissipation/ui/frmDissipation.cpp -> acquisition/LiveGauge.h"
  "dissipation/ui/frmDissipation.cpp -> acquisition/ui/GaugePanel.h"
  "dissipation/ui/frmDissipation.cpp -> site/CurrentVertical.h"
  "dissipation/ui/frmDissipation.cpp -> site/ui/SiteWindows.h"
  "dissipation/ui/frmDissipation.h -> acquisition/DissAcquisition.h"
  "dissipation/ui/frmDissipationAcquire.cpp -> acquisition/LiveGauge.h"
  "dissipation/ui/frmDissipationAcquire.cpp -> acquisition/ui/GaugePanel.h"
  "dissipation/ui/frmDissipationAcquire.cpp -> acquisition/ui/frmZeroOffset.h"
  "dissipation/ui/frmDissipationData.cpp -> site/CurrentVertical.h"
  "dissipation/ui/frmDissipationEdit.cpp -> graph/DataGraph.h"
  "dissipation/ui/frmDissipationEdit.cpp -> graph/FileOptions.h"
  "dissipation/ui/frmDissipationEdit.cpp -> graph/GraphGlobals.h"
  "dissipation/ui/frmDissipationEdit.cpp -> graph/draw/DrawZELK.h"
  "seismic/interval/ui/frmImportSeismic.cpp -> site/cls_VERTICAL.h"
  "seismic/interval/ui/frmImportSeismic.cpp -> site/ui/SiteWindows.h"
  "seismic/interval/ui/frmSismElab.cpp -> site/cls_VERTICAL.h"
  "seismic/interval/ui/frmSismElab.cpp -> site/ui/SiteWindows.h"
  "seismic/pseudo/ui/frmPseudoInterval.cpp -> site/CurrentVertical.h"
  "seismic/pseudo/ui/frmPseudoInterval.cpp -> site/cls_VERTICAL.h"
  "seismic/pseudo/ui/frmPseudoInterval.cpp -> site/ui/SiteWindows.h"
  "site/ui/VerticalSelection.cpp -> acquisition/WindowHooks.h"
  "site/ui/frmSite.cpp -> acquisition/WindowHooks.h"
)

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(broken "")
foreach(f IN LISTS files)
  string(REGEX MATCH "^[^/]+" top "${f}")
  if(NOT DEFINED floor_${top})
    continue()
  endif()
  set(window OFF)
  if(f MATCHES "/ui/")
    set(window ON)
  endif()
  file(STRINGS ${SRC}/${f} includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" itop "${header}")
    if(NOT DEFINED floor_${itop})
      continue()
    endif()
    set(include "${f} -> ${header}")
    if(window AND top MATCHES "^(base|canvas)$")
      if(NOT itop MATCHES "^(base|canvas)$")
        list(APPEND broken "${include}")
      endif()
    elseif(NOT itop STREQUAL top AND NOT floor_${itop} LESS floor_${top})
      if(window AND include IN_LIST standing_window_breaks)
        list(APPEND standing "${include}")
      else()
        list(APPEND broken "${include}")
      endif()
    elseif(NOT window AND header MATCHES "/ui/")
      list(APPEND broken "${include}")
    endif()
  endforeach()
endforeach()
foreach(include IN LISTS standing_window_breaks)
  if(NOT include IN_LIST standing)
    list(APPEND broken "${include} (mended or gone: take it off the standing list)")
  endif()
endforeach()
if(standing)
  list(JOIN standing "\n  " text)
  message(WARNING "Windows still reaching beside or above their floor:\n  ${text}")
endif()
if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "Includes against the floors of the program:\n  ${text}")
endif()
