# cmake -DFOLDER=topics -DOUTPUT=nuvel.hlp -P HelpFile.cmake
string(ASCII 12 formFeed)
file(GLOB names RELATIVE ${FOLDER} ${FOLDER}/*.md)
file(WRITE ${OUTPUT} "")
foreach(name ${names})
  file(READ ${FOLDER}/${name} text)
  file(APPEND ${OUTPUT} "${formFeed}${name}\n${text}")
endforeach()
