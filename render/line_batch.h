#pragma once
// Line segments gathered into client arrays and drawn a block at a time: one draw call for
// a hundred segments instead of one each, with the same segments and colours.
#include <vector>

class CLineBatch {
public:
    // `coloured`: each end carries its own colour; otherwise the current colour draws all.
    explicit CLineBatch(bool coloured) : m_coloured(coloured) {}
    ~CLineBatch() { Flush(); }
    CLineBatch(const CLineBatch&) = delete;
    CLineBatch& operator=(const CLineBatch&) = delete;

    void Add(double x1, double y1, double z1, double x2, double y2, double z2)
    {
        Put(x1, y1, z1);
        Put(x2, y2, z2);
        if (m_vertices.size() >= kBlock * 3)
            Flush();
    }
    // The colour of the end added next (coloured batches only).
    void Colour(float r, float g, float b)
    {
        m_colours.insert(m_colours.end(), {r, g, b});
    }
    void Flush();

private:
    // Vertices a draw. Smooth and wide lines take the driver's primitive pipeline, which
    // walks every vertex of a draw's piece at each flush of its small vertex buffer: a
    // line in a draw of a few hundred vertices costs a fraction of one in a draw of 65536.
    static constexpr std::size_t kBlock = 1u << 8;
    void Put(double x, double y, double z)
    {
        m_vertices.insert(m_vertices.end(), {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    }

    bool m_coloured;
    std::vector<float> m_vertices, m_colours;
};
