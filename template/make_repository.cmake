# cmake -DGIT=... -DSOURCE_DIR=... -DFILE_LIST=... -DREPO_DIR=... -P make_repository.cmake
#
# Replaces REPO_DIR with a git repository whose branch "widgets" holds one
# commit of the files listed in FILE_LIST (paths relative to SOURCE_DIR). The
# same files give the same commit id.
file(STRINGS ${FILE_LIST} files)
file(REMOVE_RECURSE ${REPO_DIR})
foreach(file IN LISTS files)
  get_filename_component(dir ${REPO_DIR}/${file} DIRECTORY)
  file(COPY ${SOURCE_DIR}/${file} DESTINATION ${dir} USE_SOURCE_PERMISSIONS)
endforeach()

set(ENV{GIT_AUTHOR_NAME} "Pendrel")
set(ENV{GIT_AUTHOR_EMAIL} "template@pendrel.invalid")
set(ENV{GIT_COMMITTER_NAME} "Pendrel")
set(ENV{GIT_COMMITTER_EMAIL} "template@pendrel.invalid")
set(ENV{GIT_AUTHOR_DATE} "2024-01-01T00:00:00Z")
set(ENV{GIT_COMMITTER_DATE} "2024-01-01T00:00:00Z")
# The user's own git configuration must not change the commit.
set(ENV{GIT_CONFIG_GLOBAL} /dev/null)
set(ENV{GIT_CONFIG_NOSYSTEM} 1)

function(git)
  execute_process(COMMAND ${GIT} -c core.autocrlf=false -c core.fileMode=true -c commit.gpgsign=false ${ARGN}
    WORKING_DIRECTORY ${REPO_DIR} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "git ${ARGN} failed: ${error}")
  endif()
endfunction()

git(init --quiet --initial-branch=widgets)
git(add --all)
git(commit --quiet --no-verify -m "App template")
