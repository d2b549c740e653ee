/*
 * Holds the single shared hook table, built when first asked for.
 */
#include "shell/project_seams.h"

CProjectSeams& ProjectSeams()
{
    static CProjectSeams seams;
    return seams;
}
