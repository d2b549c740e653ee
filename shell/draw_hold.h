#pragma once
// Holding a view's redraws over a step of many loads, each of which ends in a redraw of
// the whole scene: the step draws once, at its end.
class CORVA_GUIView;

// While a hold on a view lives, its OnDraw and its paints make only the fast draw, unseen,
// and note that a draw was asked for; the end of the last hold on it draws the scene in full
// once if one was.
class ViewDrawHold {
public:
    explicit ViewDrawHold(CORVA_GUIView& view);
    ~ViewDrawHold();
    ViewDrawHold(const ViewDrawHold&) = delete;
    ViewDrawHold& operator=(const ViewDrawHold&) = delete;

    // True while a hold on the view lives; the draw asked for is then owed at its end.
    static bool HeldBack(const CORVA_GUIView& view);

private:
    CORVA_GUIView& m_view;
};
