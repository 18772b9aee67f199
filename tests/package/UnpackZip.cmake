# Unpacks the release zip into a fresh folder, as a user would before starting the program.
#   cmake -DZip=<zip> -DFolder=<folder> -P UnpackZip.cmake
file(REMOVE_RECURSE "${Folder}")
file(MAKE_DIRECTORY "${Folder}")
file(ARCHIVE_EXTRACT INPUT "${Zip}" DESTINATION "${Folder}")
