/*
 * Turns a route's longitude/latitude points into a drawing: ProjectRoute fits them into a
 * rectangle, DrawRouteSketch paints the result with a QPainter, and RouteSketchSvg writes it as
 * SVG text. Both callers shrink their box by 8% of its shorter side before projecting, so the line
 * and its end dots stay clear of the frame.
 */
#include "sketch.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

QPolygonF ProjectRoute(const std::vector<QPointF> &points, const QRectF &box)
{
    QPolygonF polygon;
    if (points.empty())
        return polygon;
    qreal minX = points.front().x(), maxX = minX, minY = points.front().y(), maxY = minY;
    for (const QPointF &p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // A degree of longitude shrinks with the cosine of latitude: at latitude 60 it counts half as
    // much as a degree of latitude.
    const qreal scaleX = std::cos((minY + maxY) / 2 * M_PI / 180);
    const qreal width = (maxX - minX) * scaleX;
    const qreal height = maxY - minY;
    // A track that never moved is a dot in the middle.
    const qreal span = std::max({width / std::max<qreal>(box.width(), 1), height / std::max<qreal>(box.height(), 1), 1e-12});
    const qreal left = box.center().x() - width / span / 2;
    const qreal top = box.center().y() - height / span / 2;
    polygon.reserve(static_cast<int>(points.size()));
    for (const QPointF &p : points)
        polygon << QPointF(left + (p.x() - minX) * scaleX / span, top + (maxY - p.y()) / span);
    return polygon;
}

void DrawRouteSketch(QPainter &painter, const QRectF &box, const std::vector<QPointF> &points, qreal lineWidth)
{
    // save and restore leave the caller's pen and brush as they were.
    painter.save();
    painter.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), lineWidth / 2));
    painter.setBrush(QColor(0xf6, 0xf8, 0xfa));
    painter.drawRect(box);
    const qreal margin = std::min(box.width(), box.height()) * 0.08;
    const QPolygonF route = ProjectRoute(points, box.adjusted(margin, margin, -margin, -margin));
    if (!route.isEmpty()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0x1f, 0x5f, 0xbf), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(route);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x20, 0x90, 0x30));
        painter.drawEllipse(route.first(), lineWidth * 2, lineWidth * 2);
        painter.setBrush(QColor(0xc0, 0x20, 0x20));
        painter.drawEllipse(route.last(), lineWidth * 2, lineWidth * 2);
    }
    painter.restore();
}

QString RouteSketchSvg(const std::vector<QPointF> &points, int width, int height, const QString &label)
{
    const qreal margin = std::min(width, height) * 0.08;
    const QPolygonF route = ProjectRoute(points, QRectF(margin, margin, width - 2 * margin, height - 2 * margin));
    // The label is HTML-escaped before going into the attribute; the frame sits half a unit in so
    // its one-unit stroke lies within the given size.
    QString svg = QStringLiteral("<svg class=\"route\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" role=\"img\" aria-label=\"%3\">"
                                 "<rect x=\"0.5\" y=\"0.5\" width=\"%4\" height=\"%5\" fill=\"#f6f8fa\" stroke=\"#b0b0b0\"/>")
                      .arg(width)
                      .arg(height)
                      .arg(label.toHtmlEscaped())
                      .arg(width - 1)
                      .arg(height - 1);
    if (!route.isEmpty()) {
        QString pointsText;
        pointsText.reserve(route.size() * 14);
        for (const QPointF &p : route)
            pointsText += QStringLiteral("%1,%2 ").arg(p.x(), 0, 'f', 1).arg(p.y(), 0, 'f', 1);
        svg += QStringLiteral("<polyline points=\"%1\" fill=\"none\" stroke=\"#1f5fbf\" stroke-width=\"2\" "
                              "stroke-linejoin=\"round\" stroke-linecap=\"round\"/>")
                   .arg(pointsText.trimmed());
        svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"4\" fill=\"#209030\"/>").arg(route.first().x(), 0, 'f', 1).arg(route.first().y(), 0, 'f', 1);
        svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"4\" fill=\"#c02020\"/>").arg(route.last().x(), 0, 'f', 1).arg(route.last().y(), 0, 'f', 1);
    }
    svg += QStringLiteral("</svg>");
    return svg;
}
