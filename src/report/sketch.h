#pragma once
// A route drawn from its points alone, without map tiles: longitude and latitude projected
// equirectangularly, the longitude scaled by the cosine of the middle latitude so a square of
// ground stays square, and fitted into a box with the route's shape kept.
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

// The points (x longitude, y latitude) as positions in the box, north up, centred.
QPolygonF ProjectRoute(const std::vector<QPointF> &points, const QRectF &box);

// Paints the sketch: a light frame, the route line, a green start and a red end dot.
void DrawRouteSketch(QPainter &painter, const QRectF &box, const std::vector<QPointF> &points, qreal lineWidth);

// The same sketch as an SVG element of the given size, for a web page.
QString RouteSketchSvg(const std::vector<QPointF> &points, int width, int height, const QString &label);
