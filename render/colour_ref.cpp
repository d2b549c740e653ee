/*
 * Turns a width or size factor into GL units from the current context's limits, so a factor of 0
 * gives the smallest supported size.
 */
#include "render/colour_ref.h"

float GLLineWidthFor(float factor)
{
    GLfloat range[2] = {1.0f, 1.0f};
    GLfloat granularity = 1.0f;
    glGetFloatv(GL_LINE_WIDTH_RANGE, range);
    glGetFloatv(GL_LINE_WIDTH_GRANULARITY, &granularity);
    return granularity * factor + range[0];
}

float GLPointSizeFor(float factor)
{
    GLfloat range[2] = {1.0f, 1.0f};
    GLfloat granularity = 1.0f;
    glGetFloatv(GL_POINT_SIZE_RANGE, range);
    glGetFloatv(GL_POINT_SIZE_GRANULARITY, &granularity);
    return granularity * factor + range[0];
}
