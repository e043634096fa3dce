// The charts of Tavernol's statistics page, drawn as SVG without any network: a loader that does nothing, callbacks
// run once the page is parsed, a table made of an array of rows, and the pie and line charts with their draw().
(function () {
    'use strict';

    var svgNamespace = 'http://www.w3.org/2000/svg';
    var palette = ['#3366cc', '#dc3912', '#ff9900', '#109618', '#990099', '#0099c6', '#dd4477', '#66aa00',
                   '#b82e2e', '#316395', '#994499', '#22aa99', '#aaaa11', '#6633cc', '#e67300', '#8b0707',
                   '#651067', '#329262', '#5574a6', '#3b3eac'];
    var font = 'Arial, Helvetica, sans-serif';
    var callbacks = [];
    var loaded = false;

    function element(name, attributes, parent) {
        var node = document.createElementNS(svgNamespace, name);
        for (var key in attributes)
            node.setAttribute(key, attributes[key]);
        if (parent)
            parent.appendChild(node);
        return node;
    }

    // Labels always go in as text nodes, never as markup.
    function text(parent, x, y, content, attributes) {
        var node = element('text', {x: x, y: y, 'font-family': font, 'font-size': 13, fill: '#222'}, parent);
        for (var key in attributes || {})
            node.setAttribute(key, attributes[key]);
        node.appendChild(document.createTextNode(String(content)));
        return node;
    }

    // Cuts a label to a length, keeping a count that ends it, such as " (12)".
    function shortened(label, length) {
        label = String(label);
        if (label.length <= length)
            return label;
        var count = / \(\d+\)$/.exec(label);
        var tail = count && count[0].length < length - 4 ? count[0] : '';
        return label.substring(0, length - tail.length - 1) + '\u2026' + tail;
    }

    function canvas(container, options) {
        container.style.breakInside = 'avoid';
        container.style.pageBreakInside = 'avoid';
        while (container.firstChild)
            container.removeChild(container.firstChild);
        var width = options.width || container.clientWidth || 1000;
        var height = options.height || container.clientHeight || 500;
        var svg = element('svg', {width: width, height: height, viewBox: '0 0 ' + width + ' ' + height,
                                  role: 'img'}, container);
        element('rect', {x: 0, y: 0, width: width, height: height, fill: '#ffffff'}, svg);
        if (options.title)
            text(svg, 16, 26, options.title, {'font-size': 15, 'font-weight': 'bold'});
        return {svg: svg, width: width, height: height};
    }

    function number(value) {
        var parsed = Number(value);
        return isFinite(parsed) ? parsed : 0;
    }

    function DataTable(rows) {
        rows = rows || [];
        this.header = rows.length > 0 ? rows[0] : [];
        this.rows = rows.slice(1);
    }
    DataTable.prototype.getNumberOfRows = function () { return this.rows.length; };
    DataTable.prototype.getValue = function (row, column) { return this.rows[row][column]; };
    DataTable.prototype.getColumnLabel = function (column) { return this.header[column]; };

    function PieChart(container) { this.container = container; }
    PieChart.prototype.draw = function (data, options) {
        options = options || {};
        var page = canvas(this.container, options);
        var slices = [];
        var total = 0;
        for (var row = 0; row < data.getNumberOfRows(); ++row) {
            var value = number(data.getValue(row, 1));
            if (value > 0) {
                slices.push({label: data.getValue(row, 0), value: value,
                             colour: palette[slices.length % palette.length]});
                total += value;
            }
        }

        var radius = Math.min(page.height - 80, page.width / 2 - 40) / 2;
        var centreX = 40 + radius;
        var centreY = 46 + (page.height - 46) / 2;
        if (slices.length === 0) {
            element('circle', {cx: centreX, cy: centreY, r: radius, fill: '#f2f2f2', stroke: '#cccccc'}, page.svg);
            text(page.svg, centreX, centreY + 5, '0', {'text-anchor': 'middle', fill: '#888'});
            return;
        }

        var angle = -Math.PI / 2;
        slices.forEach(function (slice) {
            var sweep = 2 * Math.PI * slice.value / total;
            var shape;
            if (slices.length === 1) {
                shape = element('circle', {cx: centreX, cy: centreY, r: radius, fill: slice.colour}, page.svg);
            } else {
                var end = angle + sweep;
                var path = ['M', centreX, centreY,
                            'L', centreX + radius * Math.cos(angle), centreY + radius * Math.sin(angle),
                            'A', radius, radius, 0, sweep > Math.PI ? 1 : 0, 1,
                            centreX + radius * Math.cos(end), centreY + radius * Math.sin(end), 'Z'].join(' ');
                shape = element('path', {d: path, fill: slice.colour, stroke: '#ffffff', 'stroke-width': 1},
                                page.svg);
            }
            var tip = element('title', {}, shape);
            tip.appendChild(document.createTextNode(String(slice.label) + ': ' + slice.value));
            var share = slice.value / total;
            if (share >= 0.05) {
                var middle = angle + sweep / 2;
                var distance = slices.length === 1 ? 0 : radius * 0.65;
                text(page.svg, centreX + distance * Math.cos(middle), centreY + distance * Math.sin(middle) + 5,
                     // Written as the reader's browser writes numbers: "12.5%" in English, "12,5%" in French.
                     (share * 100).toLocaleString(undefined, {minimumFractionDigits: 1, maximumFractionDigits: 1})
                         + '%',
                     {'text-anchor': 'middle', fill: '#ffffff', 'font-weight': 'bold', stroke: 'rgba(0,0,0,0.35)',
                      'stroke-width': 0.6});
            }
            angle += sweep;
        });

        // The legend fills columns beside the pie, smaller as the slices grow many.
        var left = centreX + radius + 40;
        var top = 56;
        var lineHeight = slices.length > 60 ? 12 : 20;
        var perColumn = Math.max(1, Math.floor((page.height - top - 10) / lineHeight));
        var columns = Math.ceil(slices.length / perColumn);
        var columnWidth = (page.width - left - 10) / columns;
        var characters = Math.max(4, Math.floor((columnWidth - 22) / (lineHeight > 12 ? 7 : 5.5)));
        slices.forEach(function (slice, index) {
            var x = left + Math.floor(index / perColumn) * columnWidth;
            var y = top + (index % perColumn) * lineHeight;
            element('rect', {x: x, y: y - lineHeight / 2 - 1, width: lineHeight / 2 + 2, height: lineHeight / 2 + 2,
                             fill: slice.colour}, page.svg);
            var label = text(page.svg, x + lineHeight / 2 + 8, y + 2, shortened(slice.label, characters),
                             {'font-size': lineHeight > 12 ? 13 : 10});
            var tip = element('title', {}, label);
            tip.appendChild(document.createTextNode(String(slice.label)));
        });
    };

    function niceStep(maximum) {
        var rough = maximum / 5;
        var magnitude = Math.pow(10, Math.floor(Math.log(rough) / Math.LN10));
        var steps = [1, 2, 5, 10];
        for (var i = 0; i < steps.length; ++i) {
            if (steps[i] * magnitude >= rough)
                return steps[i] * magnitude;
        }
        return 10 * magnitude;
    }

    function LineChart(container) { this.container = container; }
    LineChart.prototype.draw = function (data, options) {
        options = options || {};
        var page = canvas(this.container, options);
        var count = data.getNumberOfRows();
        var values = [];
        var maximum = 0;
        for (var row = 0; row < count; ++row) {
            values.push(number(data.getValue(row, 1)));
            maximum = Math.max(maximum, values[row]);
        }
        var step = maximum > 0 ? Math.max(1, niceStep(maximum)) : 1;
        var top = Math.max(step, Math.ceil(maximum / step) * step);

        var seriesName = String(data.getColumnLabel(1) || '');
        var legendWidth = Math.min(220, Math.max(120, seriesName.length * 7 + 40));
        var area = {left: 70, top: 50, right: page.width - legendWidth - 20, bottom: page.height - 70};
        var x = function (index) {
            return count > 1 ? area.left + (area.right - area.left) * index / (count - 1)
                             : (area.left + area.right) / 2;
        };
        var y = function (value) { return area.bottom - (area.bottom - area.top) * value / top; };

        for (var tick = 0; tick <= top + step / 2; tick += step) {
            element('line', {x1: area.left, y1: y(tick), x2: area.right, y2: y(tick),
                             stroke: tick === 0 ? '#333333' : '#e0e0e0'}, page.svg);
            text(page.svg, area.left - 8, y(tick) + 4, String(Math.round(tick * 100) / 100),
                 {'text-anchor': 'end', 'font-size': 12, fill: '#444'});
        }
        element('line', {x1: area.left, y1: area.top, x2: area.left, y2: area.bottom, stroke: '#333333'}, page.svg);

        var every = Math.max(1, Math.ceil(count / 12));
        for (var index = 0; index < count; ++index) {
            element('line', {x1: x(index), y1: area.bottom, x2: x(index), y2: area.bottom + 4, stroke: '#333333'},
                    page.svg);
            if ((count - 1 - index) % every === 0) {
                text(page.svg, x(index), area.bottom + 20, data.getValue(index, 0),
                     {'text-anchor': 'middle', 'font-size': 12, fill: '#444'});
            }
        }

        if (count > 0) {
            var points = values.map(function (value, index) { return x(index) + ',' + y(value); }).join(' ');
            element('polyline', {points: points, fill: 'none', stroke: palette[0], 'stroke-width': 2.5,
                                 'stroke-linejoin': 'round'}, page.svg);
            values.forEach(function (value, index) {
                var dot = element('circle', {cx: x(index), cy: y(value), r: 3.5, fill: palette[0]}, page.svg);
                var tip = element('title', {}, dot);
                tip.appendChild(document.createTextNode(String(data.getValue(index, 0)) + ': ' + value));
            });
        } else {
            text(page.svg, (area.left + area.right) / 2, (area.top + area.bottom) / 2, '0',
                 {'text-anchor': 'middle', fill: '#888'});
        }

        var legendX = area.right + 24;
        element('line', {x1: legendX, y1: area.top + 10, x2: legendX + 24, y2: area.top + 10, stroke: palette[0],
                         'stroke-width': 2.5}, page.svg);
        text(page.svg, legendX + 32, area.top + 14, shortened(seriesName, 26));
    };

    function runCallbacks() {
        loaded = true;
        var pending = callbacks;
        callbacks = [];
        pending.forEach(function (callback) { callback(); });
    }

    window.google = {
        load: function () {},
        setOnLoadCallback: function (callback) {
            if (loaded)
                setTimeout(callback, 0);
            else
                callbacks.push(callback);
        },
        visualization: {
            arrayToDataTable: function (rows) { return new DataTable(rows); },
            PieChart: PieChart,
            LineChart: LineChart
        }
    };

    if (document.readyState === 'loading')
        document.addEventListener('DOMContentLoaded', runCallbacks);
    else
        setTimeout(runCallbacks, 0);
}());
