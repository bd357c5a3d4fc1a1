// Names the reader must keep: constant and undriven output ports, two ports carrying one
// signal, and an accumulator named at three levels of the hierarchy.
module naming (
    input clk,
    input [3:0] a,
    output clk_out,
    output [7:0] D,
    output [1:0] U,
    output [7:0] sum
);
    assign clk_out = clk;
    assign D = 8'hEA;
    core u_core (.clk(clk), .a(a), .acc(sum));
endmodule

module core (
    input clk,
    input [3:0] a,
    output [7:0] acc
);
    wire [7:0] next = acc + {4'b0, a};
    stage u_reg (.clk(clk), .d(next), .q(acc));
endmodule

module stage (
    input clk,
    input [7:0] d,
    output reg [7:0] q
);
    always @(posedge clk)
        q <= d;
endmodule
