# Copies every folder of SOURCE (the shipped data) into DEST, the runnable tree.
file(GLOB children LIST_DIRECTORIES true ${SOURCE}/*)
foreach(child IN LISTS children)
  if(IS_DIRECTORY ${child})
    get_filename_component(name ${child} NAME)
    # Setup/ is the installer's description; the package tool reads it there.
    if(name STREQUAL "Setup")
      continue()
    endif()
    file(COPY ${child}/ DESTINATION ${DEST}/${name})
  endif()
endforeach()
