/*
 * Holds the one TestSeams object that all callers share, made on first use.
 */
#include "files/test_seams.h"

namespace files {

TestSeams& Seams()
{
    static TestSeams seams;
    return seams;
}

} // namespace files
