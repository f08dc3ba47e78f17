// Long lists render only the rows near the visible part of their scrolling
// ancestor (whatever frame or pane scrolls them); the rows left out are stood
// in for by gaps of their measured or estimated height, so the scroll bar and
// positions stay true. Short lists render every row. The row holding the
// keyboard focus stays rendered with its neighbours even when scrolled away,
// so focus is never dropped to the page and Tab goes on from it.
import { defaultRangeExtractor, useVirtualizer, type Range } from '@tanstack/react-virtual';
import { useCallback, useLayoutEffect, useRef, useState, type FocusEvent } from 'react';

/** Lists up to this many rows render them all. */
export const WINDOW_FROM = 100;

export interface WindowedRow {
  index: number;
  /** Pixels of rows left out just before this one. */
  gapBefore: number;
}

export interface WindowedRows<T extends HTMLElement> {
  /** For the element holding the rows. */
  listRef: React.RefObject<T | null>;
  rows: WindowedRow[];
  /** Pixels of rows left out after the last rendered one. */
  gapAfter: number;
  /** For each rendered row's element, with `data-index` set to its index. */
  measureRow: ((element: Element | null) => void) | undefined;
  /** For the element holding the rows: tracks the focused row. */
  onFocus: (event: FocusEvent) => void;
  onBlur: (event: FocusEvent) => void;
}

function scrollingAncestor(element: Element | null): Element | null {
  for (let node = element?.parentElement ?? null; node; node = node.parentElement) {
    if (/(auto|scroll)/.test(getComputedStyle(node).overflowY)) return node;
  }
  return document.scrollingElement;
}

function rowIndexOf(target: EventTarget | null): number | null {
  const row = target instanceof Element ? target.closest('[data-index]') : null;
  const index = row ? Number(row.getAttribute('data-index')) : NaN;
  return Number.isInteger(index) ? index : null;
}

export function useWindowedRows<T extends HTMLElement>(count: number, estimateSize: number): WindowedRows<T> {
  const windowed = count > WINDOW_FROM;
  const listRef = useRef<T>(null);
  const [scrollMargin, setScrollMargin] = useState(0);
  const focused = useRef<number | null>(null);

  const rangeExtractor = useCallback((range: Range) => {
    const indexes = defaultRangeExtractor(range);
    const row = focused.current;
    if (row === null) return indexes;
    // The focused row and its neighbours, so that Tab and Shift+Tab go on from it.
    const kept = [row - 1, row, row + 1].filter((index) => index >= 0 && index < range.count && !indexes.includes(index));
    return kept.length === 0 ? indexes : [...indexes, ...kept].sort((a, b) => a - b);
  }, []);

  const virtualizer = useVirtualizer<Element, Element>({
    count,
    enabled: windowed,
    getScrollElement: () => scrollingAncestor(listRef.current),
    estimateSize: () => estimateSize,
    overscan: 8,
    // Rows follow the scroll on the next frame rather than inside the scroll event.
    useFlushSync: false,
    scrollMargin,
    rangeExtractor,
    initialRect: { width: 0, height: typeof window === 'undefined' ? 800 : window.innerHeight },
  });

  // Whatever stands above the list inside the scroller (title, search,
  // chips) moves it down; re-read after every render, as chips arrive late.
  useLayoutEffect(() => {
    if (!windowed) return;
    const list = listRef.current;
    const scroller = scrollingAncestor(list);
    if (!list || !scroller) return;
    const top = list.getBoundingClientRect().top - scroller.getBoundingClientRect().top + scroller.scrollTop;
    const margin = Math.max(0, Math.round(top));
    if (margin !== scrollMargin) setScrollMargin(margin);
  });

  const onFocus = useCallback((event: FocusEvent) => {
    focused.current = rowIndexOf(event.target);
  }, []);
  const onBlur = useCallback((event: FocusEvent) => {
    if (!(event.relatedTarget instanceof Node) || !event.currentTarget.contains(event.relatedTarget)) focused.current = null;
  }, []);

  if (!windowed) {
    return {
      listRef,
      rows: Array.from({ length: count }, (_, index) => ({ index, gapBefore: 0 })),
      gapAfter: 0,
      measureRow: undefined,
      onFocus,
      onBlur,
    };
  }
  const rows: WindowedRow[] = [];
  let end = scrollMargin;
  for (const item of virtualizer.getVirtualItems()) {
    rows.push({ index: item.index, gapBefore: Math.max(0, item.start - end) });
    end = item.end;
  }
  return {
    listRef,
    rows,
    gapAfter: Math.max(0, virtualizer.getTotalSize() + scrollMargin - end),
    measureRow: virtualizer.measureElement,
    onFocus,
    onBlur,
  };
}
