# The seeds of the two archive keys. The writer and every reader are built
# with the same pair; an archive written with other seeds fails its check.
set(QUILL_ARCHIVE_KEY_SEED "7340115268442013" CACHE STRING "Seed of the key that scrambles archive members")
set(QUILL_HASH_KEY_SEED "2718281828459045" CACHE STRING "Seed of the key of the member digests")
foreach(seed QUILL_ARCHIVE_KEY_SEED QUILL_HASH_KEY_SEED)
  if(NOT "${${seed}}" MATCHES "^-?[0-9]+$")
    message(FATAL_ERROR "${seed} must be an integer")
  endif()
endforeach()
if(QUILL_ARCHIVE_KEY_SEED STREQUAL QUILL_HASH_KEY_SEED)
  message(FATAL_ERROR "the two archive key seeds must differ")
endif()
set(QUILL_KEY_SEED_DEFINITIONS
  QUILL_ARCHIVE_KEY_SEED=${QUILL_ARCHIVE_KEY_SEED}LL
  QUILL_HASH_KEY_SEED=${QUILL_HASH_KEY_SEED}LL)
