# Names shared by the install rules and their tests (tests/ is configured
# before packaging/, so the tests include this rather than read variables
# set there).
set(TAVELIN_APP_ID "example.velmora.Tavelin")
set(TAVELIN_PACKAGE_NAME "tavelin")
set(TAVELIN_LICENSE "MIT")
set(TAVELIN_RELEASE_DATE "2026-12-18")

set(TAVELIN_DESKTOP_ENTRY ${CMAKE_SOURCE_DIR}/packaging/${TAVELIN_APP_ID}.desktop)
set(TAVELIN_METAINFO ${CMAKE_BINARY_DIR}/packaging/${TAVELIN_APP_ID}.metainfo.xml)
set(TAVELIN_MANUAL_PAGE ${CMAKE_BINARY_DIR}/packaging/tavelin.6)
set(TAVELIN_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog)
