# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the Debian changelog of the package, compressed as Debian keeps it (changelog.gz, the name a
# package whose version has no Debian revision uses). Run at build time by cmake/Install.cmake:
#   cmake -DVERSION=... -DMAINTAINER=... -DSOURCE_DIR=... -DOUTPUT=.../changelog -DGZIP=... -P this file
# Its one entry is the project's version, so it cannot fall behind project() in CMakeLists.txt.
foreach(name VERSION MAINTAINER SOURCE_DIR OUTPUT GZIP)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "DebianChangelog.cmake needs -D${name}=...")
    endif()
endforeach()

# The entry's date must be the same on every build of the same tree, never the time of the build.
# SOURCE_DATE_EPOCH comes first: whoever sets it wants every date of the build to be that one. Else the
# time of the last git commit, the newest change the package can hold. A tree without git history and
# without SOURCE_DATE_EPOCH (an unpacked source archive, say) gets 0, 1 January 1970: the same on every
# build, and a date nobody takes for a release.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} 0)
    find_program(HX_GIT git)
    if(HX_GIT)
        execute_process(
            COMMAND ${HX_GIT} -C ${SOURCE_DIR} log -1 --format=%ct
            OUTPUT_VARIABLE commit_time
            OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET
            RESULT_VARIABLE git_failed)
        if(NOT git_failed AND commit_time MATCHES "^[0-9]+$")
            set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
        endif()
    endif()
endif()
# string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set; this is the date form of `date -R`.
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)

# The trailer line needs an address between the angle brackets. The project has none, so it stays empty:
# the name is the package's Maintainer field as it stands.
file(WRITE ${OUTPUT}
     "hangarix (${VERSION}) unstable; urgency=medium\n"
     "\n"
     "  * First Debian package of Hangarix.\n"
     "\n"
     " -- ${MAINTAINER} <>  ${date}\n")
# -n leaves the name and time out of the archive, so the same text always gives the same bytes.
execute_process(COMMAND ${GZIP} -9nf ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
