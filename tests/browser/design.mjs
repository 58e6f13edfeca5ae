// The main window's design, read from res/U_main.ui, the one source of its geometry.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';

// [{name, kind, visible, box: {x, y, width, height}}] for the window and each widget in it.
export function designWidgets() {
    const ui = readFileSync(new URL('../../res/U_main.ui', import.meta.url), 'utf8');
    const widgets = [];
    for (const block of ui.split('<widget ').slice(1)) {
        const head = /^class="([^"]+)" name="([^"]+)">/.exec(block);
        const rect =
            /<property name="geometry"><rect><x>(\d+)<\/x><y>(\d+)<\/y><width>(\d+)<\/width><height>(\d+)<\/height><\/rect><\/property>/.exec(
                block,
            );
        assert.ok(head && rect, `a widget without a name or geometry: ${block.slice(0, 80)}`);
        const [x, y, width, height] = rect.slice(1).map(Number);
        widgets.push({
            kind: head[1],
            name: head[2],
            visible: !/<property name="visible"><bool>false<\/bool><\/property>/.test(block),
            box: {x, y, width, height},
        });
    }
    return widgets;
}
