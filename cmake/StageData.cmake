# Copies every folder of SOURCE (the shipped data) into DEST, the runnable tree.
file(GLOB children LIST_DIRECTORIES true ${SOURCE}/*)
foreach(child IN LISTS children)
  if(IS_DIRECTORY ${child})
    get_filename_component(name ${child} NAME)
    file(COPY ${child}/ DESTINATION ${DEST}/${name})
  endif()
endforeach()
