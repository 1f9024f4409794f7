#include "layoutengine.h"

#include "db/dataset.h"
#include "functionregistry.h"
#include "reporterror.h"

#include <QDate>
#include <QTime>

#include <algorithm>

namespace report {

namespace {

constexpr double GapX = 2;   // inner margins of a memo, as the designer draws them
constexpr double GapY = 1;
constexpr int ZurMaxDetails = 4;

QVariant toVariant(const db::Value& v)
{
    switch (v.type()) {
    case db::Value::Type::Null: return {};
    case db::Value::Type::Bool: return v.toBool();
    case db::Value::Type::Int: return QVariant(qlonglong(v.toInt()));
    case db::Value::Type::Double: return v.toDouble();
    case db::Value::Type::Date: return v.toDate();
    case db::Value::Type::String: return v.toString();
    case db::Value::Type::Bytes: return v.toBytes();
    }
    return {};
}

void translate(Primitive& p, double dy)
{
    p.rect.translate(0, dy);
    p.line.translate(0, dy);
    p.polygon.translate(0, dy);
    for (TextLine& l : p.lines)
        l.baseline.ry() += dy;
}

bool isDataBand(BandKind k)
{
    return k == BandKind::MasterData || k == BandKind::DetailData;
}

}  // namespace

LayoutEngine::LayoutEngine(const Report& report, const FunctionRegistry* functions)
    : report_(report), functions_(functions)
{
    ctx_.host = this;
    ctx_.functions = functions_;
}

LayoutEngine::~LayoutEngine() = default;

void LayoutEngine::setDataset(const QString& name, db::Dataset* dataset)
{
    datasets_[name.toUpper()] = dataset;
}

void LayoutEngine::fail(const QString& message, int line) const
{
    throw ReportError(message, report_.fileName, line);
}

PageModel LayoutEngine::run()
{
    model_ = PageModel();
    compiled_.clear();
    variableValues_.clear();
    stopped_ = false;
    lineNumber_ = 0;
    work_ = report_.pages;
    objectsByName_.clear();
    for (ReportPage& p : work_)
        for (Band& b : p.bands)
            for (ReportObject& o : b.objects)
                if (!o.name.isEmpty())
                    objectsByName_.insert(o.name.toUpper(), &o);
    try {
        script_ = Script::parse(report_.script);
    } catch (const ReportError& e) {
        fail(QStringLiteral("%1 (skript, riadok %2)").arg(e.message()).arg(e.line()), 0);
    }
    for (const ReportPage& p : work_) {
        for (const Band& b : p.bands)
            if (isDataBand(b.kind))
                datasetOf(b);   // a missing dataset stops the run before any page
    }
    for (const ReportPage& p : work_) {
        if (stopped_)
            break;
        layoutPage(p);
    }
    return std::move(model_);
}

db::Dataset* LayoutEngine::datasetOf(const Band& band)
{
    auto it = datasets_.find(band.dataset.toUpper());
    if (it == datasets_.end() || !it->second)
        fail(QStringLiteral("Dataset „%1“ nie je k dispozícii").arg(band.dataset), band.sourceLine);
    return it->second;
}

void LayoutEngine::layoutPage(const ReportPage& page)
{
    page_ = &page;
    const PageSetup& s = page.setup;
    left_ = Report::mmToPx(s.leftMm);
    top_ = Report::mmToPx(s.topMm);
    bottom_ = Report::mmToPx(s.heightMm - s.bottomMm);
    if (const Band* f = page.band(BandKind::PageFooter))
        bottom_ -= f->height;
    newPage();
    if (const Band* title = page.band(BandKind::ReportTitle)) {
        std::vector<Primitive> items;
        const double h = placeBand(*title, top_, items);
        // The title goes above the page header of the first page.
        auto& page0 = model_.pages.back().items;
        for (Primitive& p : page0)
            translate(p, h);
        page0.insert(page0.begin(), items.begin(), items.end());
        y_ += h;
    }
    dataBand(page, 0);
    if (!stopped_)
        if (const Band* summary = page.band(BandKind::Summary))
            emitBand(*summary);
    if (!stopped_)
        finishPage();
}

void LayoutEngine::newPage()
{
    const PageSetup& s = page_->setup;
    model_.pages.push_back({QSizeF(Report::mmToPx(s.widthMm), Report::mmToPx(s.heightMm)), {}});
    y_ = top_;
    if (const Band* header = page_->band(BandKind::PageHeader))
        y_ += placeBand(*header, y_, model_.pages.back().items);
    firstOnPage_ = true;
}

void LayoutEngine::finishPage()
{
    if (const Band* footer = page_->band(BandKind::PageFooter))
        placeBand(*footer, bottom_, model_.pages.back().items);
    if (pageReady_ && !pageReady_(model_.pageCount() - 1, model_.pages.back()))
        stopped_ = true;
}

void LayoutEngine::emitBand(const Band& band)
{
    if (stopped_)
        return;
    std::vector<Primitive> items;
    const double h = placeBand(band, 0, items);
    if ((band.startNewPage || y_ + h > bottom_) && !firstOnPage_) {
        finishPage();
        if (stopped_)
            return;
        newPage();
    }
    for (Primitive& p : items)
        translate(p, y_);
    auto& out = model_.pages.back().items;
    out.insert(out.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    y_ += h;
    firstOnPage_ = false;
}

void LayoutEngine::dataBand(const ReportPage& page, int level, bool descend)
{
    const Band* band = level == 0 ? page.band(BandKind::MasterData) : page.band(BandKind::DetailData, level);
    if (!band || stopped_)
        return;
    db::Dataset* ds = datasetOf(*band);
    std::vector<const Band*> headers, footers;
    if (level == 0) {
        headers = page.bandsOf(BandKind::GroupHeader);
        std::stable_sort(headers.begin(), headers.end(), [](const Band* a, const Band* b) { return a->level < b->level; });
        for (const Band* h : headers) {
            const Band* f = nullptr;
            for (const Band* c : page.bandsOf(BandKind::GroupFooter))
                if (c->level == h->level)
                    f = c;
            footers.push_back(f);
        }
    }
    std::vector<Expression> conditions;
    for (const Band* h : headers) {
        try {
            conditions.push_back(Expression::parse(h->condition));
        } catch (const ReportError& e) {
            fail(QStringLiteral("Podmienka skupiny: %1").arg(e.message()), h->sourceLine);
        }
    }
    auto keys = [&] {
        std::vector<QVariant> k;
        for (size_t i = 0; i < conditions.size(); ++i) {
            try {
                k.push_back(conditions[i].evaluate(ctx_));
            } catch (const ReportError& e) {
                fail(e.message(), headers[i]->sourceLine);
            }
        }
        return k;
    };
    // The outermost group whose key differs; -1 when none does.
    auto changedFrom = [](const std::vector<QVariant>& a, const std::vector<QVariant>& b) {
        for (size_t i = 0; i < a.size(); ++i)
            if (i >= b.size() || a[i] != b[i])
                return int(i);
        return -1;
    };
    const bool anyFooter = std::any_of(footers.begin(), footers.end(), [](const Band* f) { return f != nullptr; });

    const int savedLine = lineNumber_;
    int line = 0;
    ds->first();
    std::vector<QVariant> current;
    while (!ds->eof() && !stopped_) {
        if (!conditions.empty()) {
            std::vector<QVariant> k = keys();
            const int from = line == 0 ? 0 : changedFrom(k, current);
            if (from >= 0)
                for (size_t i = size_t(from); i < headers.size(); ++i)
                    emitBand(*headers[i]);
            current = std::move(k);
        }
        lineNumber_ = ++line;
        emitBand(*band);
        if (descend && level == 0 && !report_.nestedDetails) {
            for (int detail = 1; detail <= ZurMaxDetails; ++detail)
                dataBand(page, detail, false);
        } else if (descend) {
            dataBand(page, level + 1);
        }
        lineNumber_ = line;
        if (!anyFooter) {
            ds->next();
            continue;
        }
        // Group footers print with the group's last record current, so look ahead first.
        const db::Bookmark here = ds->bookmark();
        ds->next();
        const bool atEnd = ds->eof();
        const int from = atEnd ? 0 : changedFrom(keys(), current);
        if (from < 0)
            continue;
        const db::Bookmark next = atEnd ? db::Bookmark() : ds->bookmark();
        ds->gotoBookmark(here);
        for (size_t i = headers.size(); i-- > size_t(from);)
            if (footers[i])
                emitBand(*footers[i]);
        if (atEnd)
            break;
        ds->gotoBookmark(next);
    }
    lineNumber_ = savedLine;
}

double LayoutEngine::placeBand(const Band& band, double y, std::vector<Primitive>& out)
{
    callEvent(band.onBeforePrint, band.sourceLine);
    // The band is the run's copy: scripts may have moved or hidden its objects.
    double bottom = band.height;
    for (const ReportObject& o : band.objects) {
        callEvent(o.onBeforePrint, o.sourceLine);
        if (o.visible)
            placeObject(o, left_, y, bottom, out);
    }
    return band.stretch || bottom > band.height ? std::max(band.height, bottom) : band.height;
}

QString LayoutEngine::evaluateText(const ReportObject& o)
{
    auto it = compiled_.find(&o);
    if (it == compiled_.end() || it->second.first != o.text) {
        TextTemplate t;
        try {
            t = TextTemplate::parse(o.text);
        } catch (const ReportError& e) {
            fail(QStringLiteral("Objekt %1: %2").arg(o.name, e.message()), o.sourceLine);
        }
        it = compiled_.insert_or_assign(&o, std::make_pair(o.text, std::move(t))).first;
    }
    try {
        return it->second.second.evaluate(ctx_, o.displayFormat);
    } catch (const ReportError& e) {
        fail(o.name.isEmpty() ? e.message() : QStringLiteral("Objekt %1: %2").arg(o.name, e.message()), o.sourceLine);
    }
}

void LayoutEngine::placeObject(const ReportObject& o, double x, double y, double& bottom, std::vector<Primitive>& out)
{
    Primitive p;
    p.objectName = o.name;
    p.rect = o.rect.translated(x, y);
    p.penColor = o.frameColor;
    p.penWidth = o.frameWidth;
    p.fillColor = o.fillColor;
    switch (o.kind) {
    case ObjectKind::Memo: {
        const QString text = evaluateText(o);
        if (text.isEmpty() && o.frame == FrameNone && !o.fillColor.isValid())
            return;
        const QFontMetricsF& fm = measure_.metrics(o.font);
        QStringList lines = measure_.wrap(o.font, text, o.rect.width() - 2 * GapX, o.wordWrap);
        const double lh = fm.height();
        double h = o.rect.height();
        const double textH = lines.size() * lh + 2 * GapY;
        if (o.stretch && textH > h)
            h = textH;
        else if (!o.stretch)
            while (lines.size() > 1 && lines.size() * lh + 2 * GapY > h)
                lines.removeLast();   // a fixed box shows what fits
        p.rect.setHeight(h);
        const double used = lines.size() * lh;
        const double voff = o.vAlign == VAlign::Top ? GapY : o.vAlign == VAlign::Bottom ? h - GapY - used : (h - used) / 2;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const double w = fm.horizontalAdvance(lines[i]);
            double lx = p.rect.x() + GapX;
            if (o.hAlign == HAlign::Right)
                lx = p.rect.right() - GapX - w;
            else if (o.hAlign == HAlign::Center)
                lx = p.rect.x() + (p.rect.width() - w) / 2;
            p.lines.push_back({QPointF(lx, p.rect.y() + voff + double(i) * lh + fm.ascent()), lines[i]});
        }
        p.kind = PrimitiveKind::Text;
        p.font = o.font;
        p.textColor = o.textColor;
        p.frame = o.frame;
        bottom = std::max(bottom, o.rect.y() + h);
        break;
    }
    case ObjectKind::Line:
        p.kind = PrimitiveKind::Line;
        p.line = QLineF(p.rect.topLeft(), p.rect.bottomRight());
        break;
    case ObjectKind::Shape: {
        const QRectF r = p.rect;
        switch (o.shape) {
        case ShapeKind::Rectangle: p.kind = PrimitiveKind::Rect; break;
        case ShapeKind::RoundRectangle: p.kind = PrimitiveKind::RoundRect; break;
        case ShapeKind::Ellipse: p.kind = PrimitiveKind::Ellipse; break;
        case ShapeKind::Triangle:
            p.kind = PrimitiveKind::Polygon;
            p.polygon << QPointF(r.center().x(), r.top()) << r.bottomRight() << r.bottomLeft();
            break;
        case ShapeKind::Diamond:
            p.kind = PrimitiveKind::Polygon;
            p.polygon << QPointF(r.center().x(), r.top()) << QPointF(r.right(), r.center().y())
                      << QPointF(r.center().x(), r.bottom()) << QPointF(r.left(), r.center().y());
            break;
        case ShapeKind::Diagonal1:
            p.kind = PrimitiveKind::Line;
            p.line = QLineF(r.bottomLeft(), r.topRight());
            break;
        case ShapeKind::Diagonal2:
            p.kind = PrimitiveKind::Line;
            p.line = QLineF(r.topLeft(), r.bottomRight());
            break;
        }
        break;
    }
    case ObjectKind::Picture: {
        p.kind = PrimitiveKind::Image;
        try {
            p.data = TextTemplate::parse(o.pictureFile).evaluate(ctx_);
        } catch (const ReportError& e) {
            fail(QStringLiteral("Objekt %1: %2").arg(o.name, e.message()), o.sourceLine);
        }
        break;
    }
    case ObjectKind::Barcode:
    case ObjectKind::QrCode:
        // Placeholders: the payload is computed now; the symbol is drawn by its own step.
        p.kind = o.kind == ObjectKind::Barcode ? PrimitiveKind::Barcode : PrimitiveKind::QrCode;
        p.data = evaluateText(o);
        break;
    }
    if (p.kind != PrimitiveKind::Text)
        bottom = std::max(bottom, o.rect.bottom());
    out.push_back(std::move(p));
}

void LayoutEngine::callEvent(const QString& procedure, int line)
{
    if (procedure.isEmpty())
        return;
    if (!script_.hasProcedure(procedure))
        fail(QStringLiteral("Procedúra „%1“ v skripte neexistuje").arg(procedure), line);
    try {
        script_.call(procedure, ctx_);
    } catch (const ReportError& e) {
        fail(QStringLiteral("%1 (procedúra %2, riadok skriptu %3)").arg(e.message(), procedure).arg(e.line()), line);
    }
}

ReportObject* LayoutEngine::objectNamed(const QString& name)
{
    return objectsByName_.value(name.toUpper(), nullptr);
}

bool LayoutEngine::variable(const QString& rawName, QVariant& value)
{
    const QString name = rawName.toUpper();
    if (name == QLatin1String("PAGE") || name == QLatin1String("PAGE#")) {
        value = qlonglong(model_.pageCount());
        return true;
    }
    if (name == QLatin1String("LINE") || name == QLatin1String("LINE#")) {
        value = qlonglong(lineNumber_);
        return true;
    }
    if (name == QLatin1String("DATE")) {
        value = QDate::currentDate();
        return true;
    }
    if (auto it = variableValues_.constFind(name); it != variableValues_.cend()) {
        value = *it;
        return true;
    }
    const int i = report_.variables.indexOf(rawName);
    if (i >= 0 && !report_.variables.entries()[size_t(i)].isCategory()) {
        const QString text = report_.variables.entries()[size_t(i)].value;
        if (text.isNull()) {
            value = QVariant();
        } else {
            // Values are expressions; a variable naming itself is an error, not a hang.
            if (evaluating_.contains(name))
                throw ReportError(QStringLiteral("Premenná %1 odkazuje sama na seba").arg(rawName));
            evaluating_.insert(name);
            try {
                value = Expression::parse(text).evaluate(ctx_);
            } catch (const ReportError& e) {
                evaluating_.remove(name);
                throw ReportError(e.message().startsWith(QStringLiteral("Premenná")) ? e.message() : QStringLiteral("Premenná %1: %2").arg(rawName, e.message()));
            }
            evaluating_.remove(name);
        }
        variableValues_.insert(name, value);
        return true;
    }
    if (name.size() > 1 && name[0] == QLatin1Char('P')) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 200) {
            value = parameters_.value(n - 1);
            return true;
        }
    }
    return false;
}

bool LayoutEngine::field(const QString& dataset, const QString& fieldName, QVariant& value)
{
    auto it = datasets_.find(dataset.toUpper());
    if (it == datasets_.end() || !it->second)
        throw ReportError(QStringLiteral("Dataset „%1“ nie je k dispozícii").arg(dataset));
    db::Field* f = it->second->findField(fieldName);
    if (!f)
        throw ReportError(QStringLiteral("Dataset „%1“ nemá pole „%2“").arg(dataset, fieldName));
    value = it->second->eof() && it->second->bof() ? QVariant() : toVariant(f->value());
    return true;
}

bool LayoutEngine::property(const QStringList& path, QVariant& value)
{
    if (path.size() != 2)
        return false;
    const ReportObject* o = objectNamed(path[0]);
    if (!o)
        return false;
    const QString prop = path[1].toUpper();
    if (prop == QLatin1String("LEFT")) value = o->rect.x();
    else if (prop == QLatin1String("TOP")) value = o->rect.y();
    else if (prop == QLatin1String("WIDTH")) value = o->rect.width();
    else if (prop == QLatin1String("HEIGHT")) value = o->rect.height();
    else if (prop == QLatin1String("VISIBLE")) value = o->visible;
    else if (prop == QLatin1String("TEXT") || prop == QLatin1String("MEMO")) value = o->text;
    else return false;
    return true;
}

bool LayoutEngine::setProperty(const QStringList& path, const QVariant& value)
{
    if (path.size() != 2)
        return false;
    ReportObject* o = objectNamed(path[0]);
    if (!o)
        return false;
    const QString prop = path[1].toUpper();
    if (prop == QLatin1String("LEFT")) o->rect.moveLeft(value.toDouble());
    else if (prop == QLatin1String("TOP")) o->rect.moveTop(value.toDouble());
    else if (prop == QLatin1String("WIDTH")) o->rect.setWidth(value.toDouble());
    else if (prop == QLatin1String("HEIGHT")) o->rect.setHeight(value.toDouble());
    else if (prop == QLatin1String("VISIBLE")) o->visible = value.toBool();
    else if (prop == QLatin1String("TEXT") || prop == QLatin1String("MEMO")) o->text = value.toString();
    else throw ReportError(QStringLiteral("Objekt %1 nemá vlastnosť %2").arg(path[0], path[1]));
    return true;
}

}  // namespace report
